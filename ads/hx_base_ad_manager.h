#pragma once

#include <string>

#include "ads/hx_ad.h"
#include "ads/ihx_ad_manager.h"
#include "engine/core/component.h"

namespace HalvexSDK::Ads {

// An ad network's manager: its three slots and the rules they share. Initialising loads
// every slot set to load by itself; a slot counts as loaded only out of its cooldown; a
// close or a failure reloads a slot that holds no ad after its reloadDelay (game seconds).
class HXBaseAdManager : public engine::Component, public IHXAdManager {
public:
    const std::string& AppID() const { return appIDAndroid; }
    const std::string& AdManagerIdentifier() const { return adManagerIdentifier; }
    HXAd& BannerAd() { return bannerAd; }
    HXAd& InterstitialAd() { return interstitialAd; }
    HXRewardedVideoAd& RewardedVideoAd() { return rewardedVideoAd; }

    // Editor data.
    void SetAdManagerIdentifier(std::string identifier) { adManagerIdentifier = std::move(identifier); }
    void SetAppIDs(std::string android, std::string ios = {});

    void Initialize() override;
    bool IsInitialized() const final { return initialized; }
    bool IsBannerLoaded() override;
    bool IsInterstitialLoaded() override;
    bool IsRewardedVideoLoaded() override;
    void LoadBanner() override { bannerAd.Load(); }
    void LoadInterstitial() override { interstitialAd.Load(); }
    void LoadRewardedVideo() override { rewardedVideoAd.Load(); }

    // "LoadInterstitial" and "LoadRewardedVideo", for the reload timers.
    const engine::MethodTable* Methods() const override;

protected:
    void ReloadIfNotLoadedInterstitial();
    void ReloadIfNotLoadedRewardedVideo();
    // False while the interstitial is loading, for a rewarded slot that waits for it.
    bool RewardedVideoEnabledToLoad() const;

    std::string appIDIOS;  // not read on this platform
    std::string appIDAndroid;

private:
    void ReloadIfNotLoaded(const HXAd& slot, const char* loadMethod);

    bool initialized = false;
    std::string adManagerIdentifier;
    HXAd bannerAd;
    HXAd interstitialAd;
    HXRewardedVideoAd rewardedVideoAd;
};

}  // namespace HalvexSDK::Ads
