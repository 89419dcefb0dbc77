#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"

namespace HalvexSDK::Ads {

// The events of one ad slot. Raising an event with no subscriber does nothing.
class HXAdEvents {
public:
    using AdEvent = engine::Event<>;

    HXAdEvents() = default;
    virtual ~HXAdEvents() = default;
    HXAdEvents(const HXAdEvents&) = delete;
    HXAdEvents& operator=(const HXAdEvents&) = delete;

    AdEvent OnLoaded;
    AdEvent OnLoadFailed;
    AdEvent OnShowed;
    AdEvent OnClosed;

    void Loaded() { OnLoaded.Invoke(); }
    void LoadFailed() { OnLoadFailed.Invoke(); }
    void Showed() { OnShowed.Invoke(); }
    void Closed() { OnClosed.Invoke(); }

    // From now on every event of other is raised again on this set, for as long as this
    // set lives. There is no detach.
    void AttachTo(HXAdEvents& other);

protected:
    // Subscribes a raiser of this set to an event of another set; it stops with this set.
    void Forward(AdEvent& event, std::function<void()> raise);

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>();
};

// A rewarded video's events: those of every slot and the reward.
class HXRewardedVideoAdEvents : public HXAdEvents {
public:
    AdEvent OnRewarded;

    void Reward() { OnRewarded.Invoke(); }

    using HXAdEvents::AttachTo;
    // As for every slot, and the reward too.
    void AttachTo(HXRewardedVideoAdEvents& other);
};

}  // namespace HalvexSDK::Ads
