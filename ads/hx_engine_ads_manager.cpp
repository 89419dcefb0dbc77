/*
 * Carries load and show requests to the engine vendor's network by placement, and turns its
 * notices back into slot events. A load is a coroutine that waits for the network to start, marks
 * its slot and then sends the request, while a show goes out at once. Answers come through the
 * listener methods with a placement identifier, which SlotOf turns into the slot to act on. A
 * finished show is handled separately for each slot, with the reload request last.
 */
#include "ads/hx_engine_ads_manager.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"

namespace HalvexSDK::Ads {

namespace {
using engine::ads::EngineAdsShowCompletionState;

engine::ads::EngineAdsNetwork& Network() {
    return engine::ads::AdNetworks::EngineAds();
}
}  // namespace

void HXEngineAdsManager::Initialize() {
    // The network is started before the base class runs, because the base class may begin
    // automatic loads at once. Those loads reach the overrides below and wait there until the
    // network reports itself initialized.
    Network().Initialize(appIDAndroid, testMode, *this);
    HXBaseAdManager::Initialize();
}

void HXEngineAdsManager::LoadInterstitial() {
    StartCoroutine(LoadOnceStarted(false));
}

void HXEngineAdsManager::LoadRewardedVideo() {
    StartCoroutine(LoadOnceStarted(true));
}

// Looks at the network once a frame and goes on in the first frame that finds it started, so a
// load may be asked for at any time after Initialize. Each call starts its own coroutine: two
// loads asked for during start-up both go out once it ends.
engine::Routine HXEngineAdsManager::LoadOnceStarted(bool rewarded) {
    while (!Network().isInitialized()) co_await engine::NextFrame{};
    HXAd& slot = rewarded ? static_cast<HXAd&>(RewardedVideoAd()) : InterstitialAd();
    // Loading first: an answer may come before the call returns, and must not be overwritten.
    slot.Load();
    Network().Load(slot.AdSettings().AndroidID(), *this);
}

void HXEngineAdsManager::ShowInterstitial() {
    Network().Show(InterstitialPlacementId(), *this);
}

void HXEngineAdsManager::ShowRewardedVideo() {
    Network().Show(RewardedPlacementId(), *this);
}

// Gives nullptr for a placement that belongs to neither slot, so callers must allow for it. If
// both slots carry the same identifier, the interstitial gets every notice.
HXAd* HXEngineAdsManager::SlotOf(const std::string& placementId) {
    if (placementId == InterstitialPlacementId()) return &InterstitialAd();
    if (placementId == RewardedPlacementId()) return &RewardedVideoAd();
    return nullptr;
}

void HXEngineAdsManager::OnInitializationComplete() {
    engine::Log::Error("advertizement initialization completed");
    engine::Log::InfoFormat("{0} has completed initialization", AdManagerIdentifier());
}

void HXEngineAdsManager::OnInitializationFailed(engine::ads::EngineAdsInitializationError error,
                                                const std::string& message) {
    engine::Log::Error("advertizement initialization Failed");
    engine::Log::InfoFormat("{0} has failed initialization - ({1}) {2}", AdManagerIdentifier(),
                            ToString(error), message);
}

void HXEngineAdsManager::OnEngineAdsAdLoaded(const std::string& placementId) {
    engine::Log::InfoFormat("{0} has loaded {1}", AdManagerIdentifier(), placementId);
    // A notice for an unknown placement is logged but raises no event.
    if (HXAd* slot = SlotOf(placementId)) slot->AdEvents().Loaded();
}

void HXEngineAdsManager::OnEngineAdsFailedToLoad(const std::string& placementId,
                                                 engine::ads::EngineAdsLoadError error,
                                                 const std::string& message) {
    engine::Log::InfoFormat("{0} has failed to load {1} - ({2}) {3}", AdManagerIdentifier(), placementId,
                            ToString(error), message);
    // Compared by address, so a null slot matches neither test and nothing is reloaded. A matching
    // slot was set to loading when the request went out; the base class decides from its present
    // state and its auto-load setting whether a timer is started.
    HXAd* slot = SlotOf(placementId);
    if (slot == &InterstitialAd()) ReloadIfNotLoadedInterstitial();
    if (slot == &RewardedVideoAd()) ReloadIfNotLoadedRewardedVideo();
}

void HXEngineAdsManager::OnEngineAdsShowFailure(const std::string& placementId,
                                                engine::ads::EngineAdsShowError error,
                                                const std::string& message) {
    engine::Log::InfoFormat("{0} has failed to show {1} - ({2}) {3}", AdManagerIdentifier(), placementId,
                            ToString(error), message);
}

void HXEngineAdsManager::OnEngineAdsShowStart(const std::string& placementId) {
    engine::Log::InfoFormat("{0} has started {1}", AdManagerIdentifier(), placementId);
    if (HXAd* slot = SlotOf(placementId)) slot->AdEvents().Showed();
}

void HXEngineAdsManager::OnEngineAdsShowClick(const std::string& placementId) {
    engine::Log::InfoFormat("{0} has clicked {1}", AdManagerIdentifier(), placementId);
}

void HXEngineAdsManager::OnEngineAdsShowComplete(const std::string& placementId,
                                                 EngineAdsShowCompletionState state) {
    engine::Log::InfoFormat("{0} has finished {1}", AdManagerIdentifier(), placementId);
    HXAd* slot = SlotOf(placementId);
    if (slot == &InterstitialAd()) InterstitialShowComplete(placementId, state);
    if (slot == &RewardedVideoAd()) RewardedShowComplete(placementId, state);
}

void HXEngineAdsManager::InterstitialShowComplete(const std::string& placementId,
                                                  EngineAdsShowCompletionState state) {
    // Stays null for a state outside the three named ones, and then no close is reported. Unknown
    // does count as a close: it is logged as a failed show, but listeners still hear that the
    // interstitial has ended.
    const char* line = nullptr;
    switch (state) {
        case EngineAdsShowCompletionState::Skipped:
            line = "{0} has skipped {1}";
            break;
        case EngineAdsShowCompletionState::Completed:
            line = "{0} has finished {1}";
            break;
        case EngineAdsShowCompletionState::Unknown:
            line = "{0} has failed to show {1}";
            break;
    }
    if (line) {
        engine::Log::InfoFormat(line, AdManagerIdentifier(), placementId);
        InterstitialAd().AdEvents().Closed();
    }
    // Asked for in every case, even when no close was reported. The base class drops the request
    // if the slot holds a loaded ad or doesn't load by itself.
    ReloadIfNotLoadedInterstitial();
}

void HXEngineAdsManager::RewardedShowComplete(const std::string& placementId,
                                              EngineAdsShowCompletionState state) {
    bool closed = true;
    switch (state) {
        case EngineAdsShowCompletionState::Skipped:
            engine::Log::InfoFormat("{0} has skipped {1}", AdManagerIdentifier(), placementId);
            break;
        case EngineAdsShowCompletionState::Completed:
            engine::Log::InfoFormat("{0} has rewarded {1}", AdManagerIdentifier(), placementId);
            // Only a completed video earns the reward, and it is raised before Closed below. A
            // skipped video or an Unknown result goes straight to Closed, so a listener can't take
            // the close alone as proof of a reward.
            RewardedVideoAd().AdEvents().Reward();
            engine::Log::InfoFormat("{0} has closed {1}", AdManagerIdentifier(), placementId);
            break;
        case EngineAdsShowCompletionState::Unknown:
            engine::Log::InfoFormat("{0} has failed to show {1}", AdManagerIdentifier(), placementId);
            break;
        default:
            // A state that isn't one of the three reports no close, but the reload below is still
            // asked for.
            closed = false;
    }
    if (closed) RewardedVideoAd().AdEvents().Closed();
    ReloadIfNotLoadedRewardedVideo();
}

}  // namespace HalvexSDK::Ads
