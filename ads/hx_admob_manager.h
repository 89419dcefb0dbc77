#pragma once

#include <memory>
#include <optional>

#include "ads/hx_base_ad_manager.h"
#include "engine/ads/admob.h"
#include "engine/time/routine.h"

namespace HalvexSDK::Ads {

// Interstitials and rewarded videos of AdMob, the network that also serves the app-open
// ads: while one of its ads is on screen, and for 5 seconds after, no app-open ad shows.
class HXAdmobManager : public HXBaseAdManager {
public:
    bool testDeviceOn = false;  // read by nothing

    void Initialize() override;
    bool IsInterstitialLoaded() override;
    bool IsRewardedVideoLoaded() override;
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    // Banners hold a load state only: none is ever shown.
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;

private:
    using AdError = engine::ads::AdError;

    // Keeps a loaded ad, or writes why none came and empties the slot; false then.
    template <class Ad>
    bool Keep(HXAd& slot, const char* kind, std::shared_ptr<Ad>& held, std::shared_ptr<Ad> ad,
              const std::optional<AdError>& error);
    void InterstitialLoaded(std::shared_ptr<engine::ads::AdMobInterstitialAd> ad,
                            std::optional<AdError> error);
    void InterstitialOpened();
    void InterstitialClosed();
    void InterstitialFailedToShow(const AdError& error);
    void RewardedLoaded(std::shared_ptr<engine::ads::AdMobRewardedAd> ad, std::optional<AdError> error);
    void RewardedOpened();
    void Rewarded();
    void RewardedClosed();
    void RewardedFailedToShow(const AdError& error);
    void AllowAppOpenSoon();
    engine::Routine AllowAppOpenAfterClose();

    std::shared_ptr<engine::ads::AdMobInterstitialAd> admobInterstitial;
    std::shared_ptr<engine::ads::AdMobRewardedAd> rewardedAd;
    // The ads on screen, held until they close so that a load landing meanwhile never cuts
    // off their close or their reward.
    std::shared_ptr<engine::ads::AdMobInterstitialAd> shownInterstitial;
    std::shared_ptr<engine::ads::AdMobRewardedAd> shownRewardedAd;
};

// "True" or "False", as the app-open lock is written in the log.
const char* BoolText(bool value);

}  // namespace HalvexSDK::Ads
