#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace HalvexSDK::Ads {

// The one object through which the game asks for advertisements. So far the single live
// client and the interstitial requests; the network managers that load and show ads are
// still to come, and until they are there nothing is ever loaded or shown.
class HXAdClient : public engine::Component {
public:
    // The live client: the first one that ran its first frame; none before that.
    static HXAdClient* Instance() { return instance.Get(); }

    virtual bool IsInterstitialLoaded();
    virtual void ShowInterstitial();

    // The first client becomes the instance and survives scene loads; a later one removes itself.
    void Start() override;

private:
    static engine::Ref<HXAdClient> instance;
};

}  // namespace HalvexSDK::Ads
