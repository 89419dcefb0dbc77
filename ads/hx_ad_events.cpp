/*
 * Raises the events of one set again on another by placing a listener on the source.
 */
#include "ads/hx_ad_events.h"

namespace HalvexSDK::Ads {

void HXAdEvents::Forward(AdEvent& event, std::function<void()> raise) {
    // The raiser captures a bare pointer to this set, so the weak token is tested first; once the
    // set dies, the listener does nothing.
    event.AddListener([alive = std::weak_ptr<const char>(life_), raise = std::move(raise)] {
        if (!alive.expired()) raise();
    });
}

void HXAdEvents::AttachTo(HXAdEvents& other) {
    Forward(other.OnShowed, [this] { Showed(); });
    Forward(other.OnClosed, [this] { Closed(); });
    Forward(other.OnLoaded, [this] { Loaded(); });
    Forward(other.OnLoadFailed, [this] { LoadFailed(); });
}

void HXRewardedVideoAdEvents::AttachTo(HXRewardedVideoAdEvents& other) {
    HXAdEvents::AttachTo(other);
    Forward(other.OnRewarded, [this] { Reward(); });
}

}  // namespace HalvexSDK::Ads
