#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_callback.h"

namespace engine::ads {

struct AdError {
    std::string message;
};

// What an ad request carries besides its ad unit.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdOrientation { Portrait, Landscape };

struct AdMobReward {
    std::string type;
    double amount = 0.0;
};

// A loaded full-screen ad of the AdMob network; it shows once. Its notices reach the
// handlers set here on a later frame, and never once the object is released.
class AdMobFullScreenAd {
public:
    virtual ~AdMobFullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // The network's account of the request that served it, for the log.
    virtual std::string GetResponseInfo() const = 0;

    Callback<> OnOpened;  // the ad covers the screen
    Callback<> OnClosed;
    Callback<AdError> OnFailedToShow;
};

class AdMobInterstitialAd : public AdMobFullScreenAd {
public:
    virtual void Show() = 0;
};

class AdMobRewardedAd : public AdMobFullScreenAd {
public:
    // onReward hears the reward, when the video earns it, before the close.
    virtual void Show(Callback<AdMobReward> onReward) = 0;
};

class AdMobAppOpenAd : public AdMobFullScreenAd {
public:
    virtual void Show() = 0;
};

// A load's answer: the ad, or no ad and the error.
template <class Ad>
using AdMobLoaded = Callback<std::shared_ptr<Ad>, std::optional<AdError>>;

// The calls the game makes of the AdMob network.
class AdMobNetwork {
public:
    virtual ~AdMobNetwork() = default;
    virtual void Initialize(Callback<> onInitialized) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  AdMobLoaded<AdMobInterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              AdMobLoaded<AdMobRewardedAd> onLoaded) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
                             AdMobLoaded<AdMobAppOpenAd> onLoaded) = 0;
    // The network's own debugging screen; onClosed hears why it could not open, if it could not.
    virtual void OpenAdInspector(Callback<std::optional<AdError>> onClosed) = 0;
};

}  // namespace engine::ads
