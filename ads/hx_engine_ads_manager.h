#pragma once

#include <string>

#include "ads/hx_base_ad_manager.h"
#include "engine/ads/engine_ads.h"
#include "engine/time/routine.h"

namespace HalvexSDK::Ads {

// Interstitials and rewarded videos of the engine vendor's network, which serves ads by
// placement: the slots' identifiers name the placements, and every notice is routed to
// the slot whose placement it names.
class HXEngineAdsManager : public HXBaseAdManager,
                           public engine::ads::EngineAdsInitializationListener,
                           public engine::ads::EngineAdsLoadListener,
                           public engine::ads::EngineAdsShowListener {
public:
    bool testMode = false;

    const std::string& InterstitialPlacementId() { return InterstitialAd().AdSettings().AndroidID(); }
    const std::string& RewardedPlacementId() { return RewardedVideoAd().AdSettings().AndroidID(); }

    void Initialize() override;
    // Once the network has started: there is no readiness test here, the client tests first.
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    // Banners hold a load state only: none is ever shown.
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::ads::EngineAdsInitializationError error,
                                const std::string& message) override;
    void OnEngineAdsAdLoaded(const std::string& placementId) override;
    void OnEngineAdsFailedToLoad(const std::string& placementId, engine::ads::EngineAdsLoadError error,
                                 const std::string& message) override;
    void OnEngineAdsShowFailure(const std::string& placementId, engine::ads::EngineAdsShowError error,
                                const std::string& message) override;
    void OnEngineAdsShowStart(const std::string& placementId) override;
    void OnEngineAdsShowClick(const std::string& placementId) override;
    void OnEngineAdsShowComplete(const std::string& placementId,
                                 engine::ads::EngineAdsShowCompletionState state) override;

private:
    engine::Routine LoadOnceStarted(bool rewarded);
    // The slot a notice is about: the interstitial's placement first, then the rewarded one.
    HXAd* SlotOf(const std::string& placementId);
    void InterstitialShowComplete(const std::string& placementId,
                                  engine::ads::EngineAdsShowCompletionState state);
    void RewardedShowComplete(const std::string& placementId,
                              engine::ads::EngineAdsShowCompletionState state);
};

}  // namespace HalvexSDK::Ads
