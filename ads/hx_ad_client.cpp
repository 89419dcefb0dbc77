#include "ads/hx_ad_client.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace HalvexSDK::Ads {

engine::Ref<HXAdClient> HXAdClient::instance;

bool HXAdClient::IsInterstitialLoaded() {
    return false;
}

void HXAdClient::ShowInterstitial() {
    engine::Log::Error("Try show interstitial");
}

void HXAdClient::Start() {
    if (instance && instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::Log::Error("Creating instance");
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace HalvexSDK::Ads
