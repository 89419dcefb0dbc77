/*
 * Moves an ad slot through its states by listening to the slot's own events, so raising an event
 * is what changes the state. Initialize replaces the event set, and listeners added before it are
 * lost.
 */
#include "ads/hx_ad.h"

namespace HalvexSDK::Ads {

HXAdEvents& HXAd::AdEvents() {
    if (!adEvents) InitEvents();
    return *adEvents;
}

void HXAd::Initialize() {
    state = HXAdState::Empty;
    InitEvents();
    adEvents->OnLoaded.AddListener([this] { OnAdLoaded(); });
    adEvents->OnShowed.AddListener([this] { OnAdShowed(); });
    adEvents->OnClosed.AddListener([this] { OnAdClosed(); });
    adEvents->OnLoadFailed.AddListener([this] { OnAdLoadFailed(); });
}

void HXAd::InitEvents() {
    adEvents = std::make_unique<HXAdEvents>();
}

void HXAd::StampLastShow() {
    lastShow = engine::WallClock::Now();
}

bool HXAd::IsTimeOut() const {
    // With a timeOut of 30 and a show at 12:00:00, 12:00:20 gives 11:59:50, still timed out;
    // 12:00:30 gives equality, so ready.
    return engine::WallClock::Now() - engine::SecondsSpan(adSettings.TimeOut()) < lastShow;
}

void HXAd::OnAdShowed() {
    state = HXAdState::Showing;
    StampLastShow();
}

void HXAd::OnAdClosed() {
    state = HXAdState::Empty;
}

HXRewardedVideoAdEvents& HXRewardedVideoAd::AdEvents() {
    // The cast holds because InitEvents below creates the rewarded set.
    return static_cast<HXRewardedVideoAdEvents&>(HXAd::AdEvents());
}

void HXRewardedVideoAd::Initialize() {
    HXAd::Initialize();
    AdEvents().OnRewarded.AddListener([this] { rewarded = true; });
}

void HXRewardedVideoAd::InitEvents() {
    adEvents = std::make_unique<HXRewardedVideoAdEvents>();
}

void HXRewardedVideoAd::OnAdClosed() {
    HXAd::OnAdClosed();
    rewarded = false;
}

}  // namespace HalvexSDK::Ads
