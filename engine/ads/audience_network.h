#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_callback.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

// What a rewarded video's server-side reward check is told.
struct AudienceRewardData {
    std::string currency;
    std::string userId;
};

// An ad object of Audience Network: made for a placement, then loaded, shown once and
// disposed of. Notices reach the handlers set here on a later frame, and never once the
// object is released or the scene object it is registered with is gone.
class AudienceAd {
public:
    virtual ~AudienceAd() = default;
    virtual void Register(GameObject& owner) = 0;
    virtual void LoadAd() = 0;
    // False when it did not show: not loaded, disposed, shown already or refused. A
    // rewarded video that did not show reports it through DidFail as well.
    virtual bool Show() = 0;
    // Frees what the network holds for it: it neither loads nor shows again. Notices
    // already under way (a late reward) still come while the object is held.
    virtual void Dispose() = 0;

    Callback<> DidLoad;
    Callback<std::string> DidFailWithError;
};

class AudienceInterstitialAd : public AudienceAd {
public:
    Callback<> DidClose;
};

class AudienceRewardedVideoAd : public AudienceAd {
public:
    Callback<> WillClose;   // the player closed it; the reward check may still be under way
    Callback<> DidSucceed;  // the reward was earned
    Callback<> DidFail;     // the reward was refused
};

// The calls the game makes of Audience Network.
class AudienceNetwork {
public:
    virtual ~AudienceNetwork() = default;
    virtual void Initialize() = 0;
    virtual void AddTestDevice(const std::string& deviceId) = 0;
    virtual std::shared_ptr<AudienceInterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
    virtual std::shared_ptr<AudienceRewardedVideoAd> CreateRewardedVideo(
        const std::string& placementId, const AudienceRewardData& reward) = 0;
};

}  // namespace engine::ads
