/*
 * Gives the three ad slots one start-up, one readiness test and one delayed reload. Initialize
 * prepares every slot before the first automatic load, and those loads are virtual calls, so a
 * derived manager's own loaders run. Later reloads go through Invoke by method name, using the
 * names listed in Methods.
 */
#include "ads/hx_base_ad_manager.h"

#include "engine/core/method_table.h"

namespace HalvexSDK::Ads {

namespace {
// Holding a loaded ad, and out of the cooldown after its last show.
bool IsReady(const HXAd& slot) {
    return slot.State() == HXAdState::Loaded && !slot.IsTimeOut();
}
}  // namespace

void HXBaseAdManager::SetAppIDs(std::string android, std::string ios) {
    appIDAndroid = std::move(android);
    appIDIOS = std::move(ios);
}

void HXBaseAdManager::Initialize() {
    bannerAd.Initialize();
    interstitialAd.Initialize();
    rewardedVideoAd.Initialize();
    initialized = true;
    if (bannerAd.AutoLoad()) LoadBanner();
    if (interstitialAd.AutoLoad()) LoadInterstitial();
    if (rewardedVideoAd.AutoLoad()) LoadRewardedVideo();
}

bool HXBaseAdManager::IsBannerLoaded() {
    return IsReady(bannerAd);
}

bool HXBaseAdManager::IsInterstitialLoaded() {
    return IsReady(interstitialAd);
}

bool HXBaseAdManager::IsRewardedVideoLoaded() {
    return IsReady(rewardedVideoAd);
}

void HXBaseAdManager::ReloadIfNotLoadedInterstitial() {
    ReloadIfNotLoaded(interstitialAd, "LoadInterstitial");
}

void HXBaseAdManager::ReloadIfNotLoadedRewardedVideo() {
    ReloadIfNotLoaded(rewardedVideoAd, "LoadRewardedVideo");
}

// Every call schedules its own load: two failures within the delay bring two loads.
void HXBaseAdManager::ReloadIfNotLoaded(const HXAd& slot, const char* loadMethod) {
    // The cooldown is left out on purpose of this test: a Loaded slot still in its timeout isn't
    // ready to show, yet it needs no new load.
    if (slot.AutoLoad() && slot.State() != HXAdState::Loaded) Invoke(loadMethod, slot.ReloadDelay());
}

bool HXBaseAdManager::RewardedVideoEnabledToLoad() const {
    // An interstitial in any state but Loading lets the rewarded slot go ahead, so it need not
    // have loaded successfully.
    return !rewardedVideoAd.DontLoadUntilInterstitialLoaded() || interstitialAd.State() != HXAdState::Loading;
}

const engine::MethodTable* HXBaseAdManager::Methods() const {
    // The names must match the strings given to ReloadIfNotLoaded. The entries point to virtual
    // methods, so a call through them reaches a derived manager's override.
    static const engine::MethodTable table = engine::MethodTable::Of<HXBaseAdManager>({
        {"LoadInterstitial", &HXBaseAdManager::LoadInterstitial},
        {"LoadRewardedVideo", &HXBaseAdManager::LoadRewardedVideo},
    });
    return &table;
}

}  // namespace HalvexSDK::Ads
