#pragma once

#include <memory>
#include <string>

#include "ads/hx_base_ad_manager.h"
#include "engine/ads/audience_network.h"

namespace HalvexSDK::Ads {

// Interstitials and rewarded videos of Audience Network. The network announces a rewarded
// video's close before its reward check ends: the close is reported when the reward (or
// its refusal) comes, or 5 seconds later without one.
class HXAudienceNetworkManager : public HXBaseAdManager {
public:
    // Serves the network's test placement and registers the test devices (network data).
    bool testDevice = false;
    std::string testPlacement;
    std::string firstTestDeviceId;
    std::string secondTestDeviceId;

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

    // Reports the rewarded video closed: disposes of the one shown and reloads.
    void AutoClose();

    const engine::MethodTable* Methods() const override;

private:
    std::string Placement(const HXAd& slot) const;
    void InterstitialDidLoad();
    void InterstitialDidFail(const std::string& error);
    void InterstitialDidClose();
    void RewardedDidLoad();
    void RewardedDidFail(const std::string& error);
    void RewardedWillClose();
    void RewardedDidSucceed();
    void RewardedDidFailReward();
    void RaiseClosed(HXAd& slot);

    std::shared_ptr<engine::ads::AudienceInterstitialAd> AN_interstitialAd;
    std::shared_ptr<engine::ads::AudienceRewardedVideoAd> AN_rewardedVideoAd;
    // The ads last shown, held until the next show so that their late notices (a reward
    // after the close) still come though a reload has replaced them meanwhile.
    std::shared_ptr<engine::ads::AudienceInterstitialAd> shownInterstitialAd;
    std::shared_ptr<engine::ads::AudienceRewardedVideoAd> shownRewardedVideoAd;
};

}  // namespace HalvexSDK::Ads
