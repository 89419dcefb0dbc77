/*
 * Runs AdMob interstitials and rewarded videos and reports them through the slot events. A request
 * ends in InterstitialLoaded or RewardedLoaded, where Keep stores the ad or empties the slot; the
 * ad's own callbacks then drive the slot, and a close or a failed show leads to a reload. The
 * manager also writes AppOpenAdManager::CanShowAppOpen, which it shares with the app-open ads:
 * cleared at an interstitial's show or a video's reward, set again 5 seconds after a close.
 */
#include "ads/hx_admob_manager.h"

#include "ads/app_open_ad_manager.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"

namespace HalvexSDK::Ads {

namespace {
constexpr float kAppOpenBlockSeconds = 5.0f;

engine::ads::AdMobNetwork& Network() {
    return engine::ads::AdNetworks::AdMob();
}

void LogAppOpenHandling() {
    engine::Log::Error(std::string("AppOpen ad handling ") + BoolText(AppOpenAdManager::CanShowAppOpen));
}

std::string MessageOf(const std::optional<engine::ads::AdError>& error) {
    return error ? error->message : std::string();
}
}  // namespace

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void HXAdmobManager::Initialize() {
    // The completion callback is empty: the base initialisation follows at once and does not wait
    // for the network's answer.
    Network().Initialize({*this, [] {}});
    HXBaseAdManager::Initialize();
}

bool HXAdmobManager::IsInterstitialLoaded() {
    // The slot's record of a load is not enough; the held ad must also say that it can still be
    // shown.
    return HXBaseAdManager::IsInterstitialLoaded() && admobInterstitial && admobInterstitial->CanShowAd();
}

bool HXAdmobManager::IsRewardedVideoLoaded() {
    return HXBaseAdManager::IsRewardedVideoLoaded() && rewardedAd && rewardedAd->CanShowAd();
}

void HXAdmobManager::LoadInterstitial() {
    HXBaseAdManager::LoadInterstitial();
    Network().LoadInterstitial(
        InterstitialAd().AdSettings().AdID(), {},
        {*this, [this](auto ad, auto error) { InterstitialLoaded(std::move(ad), error); }});
}

template <class Ad>
bool HXAdmobManager::Keep(HXAd& slot, const char* kind, std::shared_ptr<Ad>& held, std::shared_ptr<Ad> ad,
                          const std::optional<AdError>& error) {
    // An error counts as a failure even if an ad came with it. The held pointer is not touched
    // here, so an earlier ad stays until a good one replaces it.
    if (!ad || error) {
        engine::Log::InfoFormat("{0} has failed to load {1} because: {2}", AdManagerIdentifier(), kind,
                                MessageOf(error));
        // Left Loading, a failed interstitial would hold the rewarded video back for good.
        slot.LoadCameToNothing();
        return false;
    }
    held = std::move(ad);
    engine::Log::InfoFormat("{0} has loaded {1} with response: {2}", AdManagerIdentifier(), kind,
                            held->GetResponseInfo());
    return true;
}

void HXAdmobManager::InterstitialLoaded(std::shared_ptr<engine::ads::AdMobInterstitialAd> ad,
                                        std::optional<AdError> error) {
    if (!Keep(InterstitialAd(), "interstitial video", admobInterstitial, std::move(ad), error)) {
        ReloadIfNotLoadedInterstitial();
        return;
    }
    // Set before Loaded is raised, since a listener may show the ad at once and its opening or
    // close would otherwise go unnoticed.
    admobInterstitial->OnClosed = {*this, [this] { InterstitialClosed(); }};
    admobInterstitial->OnOpened = {*this, [this] { InterstitialOpened(); }};
    admobInterstitial->OnFailedToShow = {*this, [this](const AdError& e) { InterstitialFailedToShow(e); }};
    InterstitialAd().AdEvents().Loaded();
}

void HXAdmobManager::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return;
    // Cleared before Show, so that a resume notice arriving while the ad is up does not bring an
    // app-open ad on top.
    AppOpenAdManager::CanShowAppOpen = false;
    LogAppOpenHandling();
    shownInterstitial = admobInterstitial;
    admobInterstitial->Show();
}

void HXAdmobManager::InterstitialOpened() {
    engine::Log::InfoFormat("{0} has opened interstitial video", AdManagerIdentifier());
    InterstitialAd().AdEvents().Showed();
}

void HXAdmobManager::InterstitialClosed() {
    engine::Log::InfoFormat("{0} has closed interstitial video", AdManagerIdentifier());
    shownInterstitial.reset();
    // Closed goes first and empties the slot, so the reload below is decided on an Empty slot even
    // if another load landed during the show.
    InterstitialAd().AdEvents().Closed();
    LogAppOpenHandling();
    ReloadIfNotLoadedInterstitial();
    AllowAppOpenSoon();
}

void HXAdmobManager::InterstitialFailedToShow(const AdError& error) {
    engine::Log::InfoFormat("{0} has failed to open interstitial video: {1}", AdManagerIdentifier(),
                            error.message);
    shownInterstitial.reset();
    // A failed show is reported as LoadFailed, which also empties the slot; listeners get no
    // Closed for it.
    InterstitialAd().AdEvents().LoadFailed();
    ReloadIfNotLoadedInterstitial();
}

void HXAdmobManager::LoadRewardedVideo() {
    // The old ad is dropped before the check below, so no rewarded video is ready until a new one
    // lands. One on screen lives on through shownRewardedAd.
    rewardedAd.reset();
    if (!RewardedVideoEnabledToLoad()) {
        // A load that is held back goes to the reload path instead of being lost; the network is
        // not asked this time.
        ReloadIfNotLoadedRewardedVideo();
        return;
    }
    HXBaseAdManager::LoadRewardedVideo();
    Network().LoadRewarded(RewardedVideoAd().AdSettings().AdID(), {},
                           {*this, [this](auto ad, auto error) { RewardedLoaded(std::move(ad), error); }});
}

void HXAdmobManager::RewardedLoaded(std::shared_ptr<engine::ads::AdMobRewardedAd> ad,
                                    std::optional<AdError> error) {
    if (!Keep(RewardedVideoAd(), "rewarded video", rewardedAd, std::move(ad), error)) {
        ReloadIfNotLoadedRewardedVideo();
        return;
    }
    rewardedAd->OnClosed = {*this, [this] { RewardedClosed(); }};
    rewardedAd->OnOpened = {*this, [this] { RewardedOpened(); }};
    rewardedAd->OnFailedToShow = {*this, [this](const AdError& e) { RewardedFailedToShow(e); }};
    RewardedVideoAd().AdEvents().Loaded();
}

void HXAdmobManager::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) return;
    shownRewardedAd = rewardedAd;
    rewardedAd->Show({*this, [this](const engine::ads::AdMobReward&) { Rewarded(); }});
}

void HXAdmobManager::Rewarded() {
    engine::Log::InfoFormat("{0} has rewarded rewarded video", AdManagerIdentifier());
    AppOpenAdManager::CanShowAppOpen = false;
    LogAppOpenHandling();
    // Makes the slot's Rewarded() true. The slot's own close handler clears it again, so code that
    // grants the reward should listen to OnRewarded, not read the flag after a close.
    RewardedVideoAd().AdEvents().Reward();
}

void HXAdmobManager::RewardedOpened() {
    engine::Log::InfoFormat("{0} has opened rewarded video", AdManagerIdentifier());
    RewardedVideoAd().AdEvents().Showed();
}

void HXAdmobManager::RewardedClosed() {
    engine::Log::InfoFormat("{0} has closed rewarded video", AdManagerIdentifier());
    shownRewardedAd.reset();
    RewardedVideoAd().AdEvents().Closed();
    ReloadIfNotLoadedRewardedVideo();
    AllowAppOpenSoon();
    // AllowAppOpenSoon only starts the timer, so this logs the flag as it stands before the 5
    // seconds have passed.
    LogAppOpenHandling();
}

void HXAdmobManager::RewardedFailedToShow(const AdError& error) {
    engine::Log::InfoFormat("{0} has failed to open rewarded video: {1}", AdManagerIdentifier(),
                            error.message);
    shownRewardedAd.reset();
    RewardedVideoAd().AdEvents().LoadFailed();
    ReloadIfNotLoadedRewardedVideo();
}

void HXAdmobManager::AllowAppOpenSoon() {
    StartCoroutine(AllowAppOpenAfterClose());
}

engine::Routine HXAdmobManager::AllowAppOpenAfterClose() {
    // A resume notice that comes with the close falls within this wait and shows no app-open ad.
    co_await engine::WaitForSeconds(kAppOpenBlockSeconds);
    AppOpenAdManager::CanShowAppOpen = true;
}

}  // namespace HalvexSDK::Ads
