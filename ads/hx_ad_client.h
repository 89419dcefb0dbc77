#pragma once

#include <vector>

#include "ads/hx_base_ad_manager.h"
#include "engine/core/object.h"

namespace HalvexSDK::Ads {

// The one object through which the game asks for advertisements, over the network
// managers in priority order: loads go to the first initialised manager, shows to the
// first one with an ad ready. Its own slots raise again the events of every manager's
// slots, so game code subscribes once, here. The first client lives for the whole run
// with its managers; a later one removes itself and its managers.
class HXAdClient : public HXBaseAdManager {
public:
    // The live client: the first one that ran its first frame; none before that.
    static HXAdClient* Instance() { return instance.Get(); }

    const std::vector<engine::Ref<HXBaseAdManager>>& AdManagers() const { return adManagers; }
    // Editor data: the managers, first the one shown from first.
    void SetAdManagers(std::vector<engine::Ref<HXBaseAdManager>> managers) {
        adManagers = std::move(managers);
    }

    void Initialize() override;
    bool IsBannerLoaded() override;
    bool IsInterstitialLoaded() override;
    bool IsRewardedVideoLoaded() override;
    void LoadBanner() override;
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;

    void Start() override;

private:
    HXBaseAdManager* FirstInitialized() const;

    static engine::Ref<HXAdClient> instance;
    std::vector<engine::Ref<HXBaseAdManager>> adManagers;
};

}  // namespace HalvexSDK::Ads
