#pragma once

#include <memory>

#include "engine/ads/admob.h"
#include "engine/ads/audience_network.h"
#include "engine/ads/engine_ads.h"
#include "engine/core/runtime.h"

namespace engine::ads {

// One implementation of the three networks: the simulated one, or a test's fake.
class AdBackend {
public:
    virtual ~AdBackend() = default;
    virtual AdMobNetwork& adMob() = 0;
    virtual AudienceNetwork& audienceNetwork() = 0;
    virtual EngineAdsNetwork& engineAds() = 0;
    // At every frame start: the answers and notices that are due go out.
    virtual void Tick() = 0;
};

// The ad networks of the current run. The simulated ones serve unless others were put in
// place; they live as long as the run, across scene loads.
class AdNetworks : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::Services;

    static AdBackend& Current();
    static AdMobNetwork& AdMob() { return Current().adMob(); }
    static AudienceNetwork& Audience() { return Current().audienceNetwork(); }
    static EngineAdsNetwork& EngineAds() { return Current().engineAds(); }
    // Puts a back-end in place for the current run, before the game first asks for ads.
    static void Use(std::shared_ptr<AdBackend> backend);

    void OnFrameStart() override;

private:
    std::shared_ptr<AdBackend> backend_;
};

}  // namespace engine::ads
