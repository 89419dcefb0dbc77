#pragma once

#include <memory>

#include "engine/ads/ad_networks.h"

namespace engine::ads {

class AdPlaceholder;

// How the simulated networks behave.
struct SimulatedAdSettings {
    float latency = 1.5f;   // unscaled seconds from a request to its answer
    float fillRate = 0.9f;  // the share of load requests that get an ad
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 10.0f;
    float appOpenSeconds = 3.0f;

    // From the settings "ads.simulated.latency", "ads.simulated.fill_rate",
    // "ads.simulated.interstitial_seconds", "ads.simulated.rewarded_seconds" and
    // "ads.simulated.app_open_seconds"; a value out of range is reported and the default kept.
    static SimulatedAdSettings FromConfig();
};

// The three networks without a server: loads fill after the latency at the fill rate (the
// draws are the same every run), and a shown ad is the full-screen placeholder, one at a
// time; a show while one is on screen fails. A rewarded video pays when its countdown
// ran out, and closed before that it is skipped. No identifier is needed.
class SimulatedAds : public AdBackend {
public:
    explicit SimulatedAds(SimulatedAdSettings settings = SimulatedAdSettings::FromConfig(),
                          bool autoPlay = true);
    ~SimulatedAds() override;

    AdMobNetwork& adMob() override;
    AudienceNetwork& audienceNetwork() override;
    EngineAdsNetwork& engineAds() override;
    void Tick() override;

    // The ad on screen, or null.
    AdPlaceholder* placeholder() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::unique_ptr<AdMobNetwork> adMob_;
    std::unique_ptr<AudienceNetwork> audience_;
    std::unique_ptr<EngineAdsNetwork> engineAds_;
};

}  // namespace engine::ads
