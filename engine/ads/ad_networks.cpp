/*
 * Holds one back-end per run, creates the simulated one on first request if none was put in place,
 * and ticks whichever exists at each frame start.
 */
#include "engine/ads/ad_networks.h"

#include "engine/ads/simulated_ads.h"

namespace engine::ads {

AdBackend& AdNetworks::Current() {
    auto& networks = Runtime::Current().GetSystem<AdNetworks>();
    if (!networks.backend_) networks.backend_ = std::make_shared<SimulatedAds>();
    return *networks.backend_;
}

void AdNetworks::Use(std::shared_ptr<AdBackend> backend) {
    Runtime::Current().GetSystem<AdNetworks>().backend_ = std::move(backend);
}

void AdNetworks::OnFrameStart() {
    if (backend_) backend_->Tick();
}

}  // namespace engine::ads
