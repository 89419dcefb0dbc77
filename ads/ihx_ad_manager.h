#pragma once

namespace HalvexSDK::Ads {

// How every ad network, and the ads client over them, is driven.
class IHXAdManager {
public:
    virtual ~IHXAdManager() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace HalvexSDK::Ads
