#pragma once

#include <memory>
#include <string>

#include "ads/hx_ad_events.h"
#include "engine/time/wall_clock.h"

namespace HalvexSDK::Ads {

enum class HXAdState { Empty = 0, Loading = 1, Loaded = 2, Showing = 3 };

// A slot's editor-set settings.
class HXAdSettings {
public:
    struct Fields {
        bool autoLoad = true;      // load at initialisation and after a close or a failure
        float reloadDelay = 3.0f;  // seconds before such a reload
        std::string iosID;         // read by nothing: the Android identifier serves here
        std::string androidID;     // the network's ad unit or placement
        float timeOut = 0.0f;      // seconds after a show during which the slot is not ready
    };

    HXAdSettings() = default;
    explicit HXAdSettings(Fields fields) : fields_(std::move(fields)) {}

    const std::string& IosID() const { return fields_.iosID; }
    const std::string& AndroidID() const { return fields_.androidID; }
    const std::string& AdID() const { return fields_.androidID; }
    float TimeOut() const { return fields_.timeOut; }
    float ReloadDelay() const { return fields_.reloadDelay; }
    bool AutoLoad() const { return fields_.autoLoad; }

private:
    Fields fields_;
};

// One kind of advertisement of a network (banner, interstitial, rewarded video): its
// state follows its own events, and it remembers its last show for the cooldown.
class HXAd {
public:
    HXAd() = default;
    virtual ~HXAd() = default;
    HXAd(const HXAd&) = delete;
    HXAd& operator=(const HXAd&) = delete;

    HXAdState State() const { return state; }
    const HXAdSettings& AdSettings() const { return adSettings; }
    // Editor data.
    void SetAdSettings(HXAdSettings settings) { adSettings = std::move(settings); }
    float ReloadDelay() const { return adSettings.ReloadDelay(); }
    bool AutoLoad() const { return adSettings.AutoLoad(); }
    HXAdEvents& AdEvents();

    // Empty, with a fresh event set and the slot's own handlers subscribed to it first.
    virtual void Initialize();
    void Load() { state = HXAdState::Loading; }
    // A load that brought nothing: Empty again, without an event, unless another load has
    // filled the slot meanwhile.
    void LoadCameToNothing() {
        if (state == HXAdState::Loading) state = HXAdState::Empty;
    }
    void StampLastShow();
    // True during the timeOut seconds after the last show.
    bool IsTimeOut() const;

protected:
    virtual void InitEvents();
    virtual void OnAdClosed();

    std::unique_ptr<HXAdEvents> adEvents;

private:
    void OnAdLoaded() { state = HXAdState::Loaded; }
    void OnAdShowed();
    void OnAdLoadFailed() { state = HXAdState::Empty; }

    HXAdState state = HXAdState::Empty;
    HXAdSettings adSettings;
    engine::DateTime lastShow = engine::WallClock::MinValue();
};

class HXRewardedVideoAd : public HXAd {
public:
    bool DontLoadUntilInterstitialLoaded() const { return dontLoadUntilInterstitialLoaded; }
    // Editor data.
    void SetDontLoadUntilInterstitialLoaded(bool on) { dontLoadUntilInterstitialLoaded = on; }
    // From the reward until the next close.
    bool Rewarded() const { return rewarded; }
    HXRewardedVideoAdEvents& AdEvents();

    void Initialize() override;

protected:
    void InitEvents() override;
    void OnAdClosed() override;

private:
    bool dontLoadUntilInterstitialLoaded = true;
    bool rewarded = false;
};

}  // namespace HalvexSDK::Ads
