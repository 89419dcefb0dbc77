/*
 * Plays three ad networks in-process on one shared Core, which holds the settings, the random
 * draws, a queue of deferred calls and the placeholder on screen. A load queues a call that draws
 * against the fill rate when it runs; a show opens the placeholder, whose close callback queues
 * the closing notices. Handlers and listeners hear nothing until Tick runs that queue. The network
 * objects own Core, while ad objects, close callbacks and the queued calls that need it hold it
 * weakly and do nothing once it is gone.
 */
#include "engine/ads/simulated_ads.h"

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "engine/ads/ad_placeholder.h"
#include "engine/ads/deferred_calls.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/config.h"

namespace engine::ads {

namespace {
constexpr unsigned kDrawSeed = 7;
constexpr const char* kNoFill = "No fill";
constexpr const char* kBusy = "Another ad is on screen";

float Setting(const char* key, float fallback, float low, float high) {
    const float value = Config::GetFloat(key, fallback);
    // Both bounds are allowed. A NaN fails both comparisons, so it ends in the warning and the
    // fallback like any other bad value.
    if (value >= low && value <= high) return value;
    Log::WarningFormat("Setting {0} = {1} is out of range ({2} to {3}); {4} is used.", key, value, low, high,
                       fallback);
    return fallback;
}
}  // namespace

SimulatedAdSettings SimulatedAdSettings::FromConfig() {
    constexpr float kLongest = 3600.0f;
    SimulatedAdSettings s;
    // The fallback is the member's own default from the fresh struct, so defaults are written only
    // in the header. A fill rate of 1.5, for example, is reported and 0.9 stays.
    s.latency = Setting("ads.simulated.latency", s.latency, 0.0f, kLongest);
    s.fillRate = Setting("ads.simulated.fill_rate", s.fillRate, 0.0f, 1.0f);
    s.interstitialSeconds =
        Setting("ads.simulated.interstitial_seconds", s.interstitialSeconds, 0.0f, kLongest);
    s.rewardedSeconds = Setting("ads.simulated.rewarded_seconds", s.rewardedSeconds, 0.0f, kLongest);
    s.appOpenSeconds = Setting("ads.simulated.app_open_seconds", s.appOpenSeconds, 0.0f, kLongest);
    return s;
}

// One instance serves all three networks. The single queue gives their notices one common order,
// and the single placeholder makes an ad of one network block a show on the others.
struct SimulatedAds::Core {
    SimulatedAdSettings settings;
    bool autoPlay = true;
    // With the fixed seed, the same sequence of answered loads gets the same fills and failures in
    // each run.
    std::mt19937 draws{kDrawSeed};
    DeferredCalls calls;
    Ref<AdPlaceholder> onScreen;
    int served = 0;
    bool engineAdsInitialized = false;
    // Placements with an ad ready to show. As a set it holds a placement once, so two loads of the
    // same placement still allow one show.
    std::set<std::string> engineAdsLoaded;

    // Each call uses up one draw, so a load must ask exactly once. At a rate of 0.9 a draw of 0.3
    // fills and 0.95 does not; the strict comparison means a rate of 0 never fills.
    bool Fills() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(draws) < settings.fillRate; }
    bool Busy() const { return onScreen && onScreen->isOpen(); }
    // Replaces the placeholder reference without looking at the old one, so callers must check
    // Busy first. The callback is told true when the countdown had run out at closing, false when
    // the ad was skipped.
    void Open(std::string title, float seconds, bool rewarded, std::function<void(bool)> onClosed) {
        onScreen = &AdPlaceholder::Open({std::move(title), seconds, rewarded, autoPlay, std::move(onClosed)});
    }
};

namespace {
using Core = SimulatedAds::Core;

// A full-screen ad object of the simulated AdMob network.
template <class Base>
class SimulatedAdMobAd : public Base, public std::enable_shared_from_this<SimulatedAdMobAd<Base>> {
public:
    SimulatedAdMobAd(std::weak_ptr<Core> core, std::string title, float seconds, bool rewarded, int serial)
        : core_(std::move(core)),
          title_(std::move(title)),
          seconds_(seconds),
          rewarded_(rewarded),
          serial_(serial) {}

    // Tells only whether this ad has been used. It stays true while another ad covers the screen,
    // and showing then ends in OnFailedToShow.
    bool CanShowAd() const override { return !shown_; }
    std::string GetResponseInfo() const override { return Format("simulated response #{0}", serial_); }

protected:
    // The common show path of the three AdMob formats. It needs the ad to be owned by a
    // shared_ptr, as Load creates it, because shared_from_this throws otherwise.
    void Play(Callback<AdMobReward> onReward) {
        auto core = core_.lock();
        if (!core) return;
        auto self = this->shared_from_this();
        // A refusal because another ad is on screen leaves shown_ untouched, so the same ad can be
        // tried again later.
        if (shown_ || core->Busy()) {
            const std::string why = shown_ ? "The ad was shown already" : kBusy;
            PostNotice(core->calls, self, [why](Base& ad) { ad.OnFailedToShow(AdError{why}); });
            return;
        }
        shown_ = true;
        // The placeholder keeps the close callback, so a strong pointer here would keep the ad
        // alive after the game has released it. With the weak one, a released ad closes without
        // notices.
        std::weak_ptr<SimulatedAdMobAd> weak = self;
        core->Open(title_, seconds_, rewarded_, [weakCore = core_, weak, onReward](bool completed) {
            auto alive = weakCore.lock();
            auto ad = weak.lock();
            if (!alive || !ad) return;
            // The reward is queued before the close notice. Both are due at the same time, so
            // posting order decides and the game hears the reward first.
            if (completed && ad->rewarded_)
                PostNotice(alive->calls, ad, [onReward](Base&) { onReward(AdMobReward{"Reward", 1.0}); });
            PostNotice(alive->calls, ad, [](Base& closed) { closed.OnClosed(); });
        });
        PostNotice(core->calls, self, [](Base& ad) { ad.OnOpened(); });
    }

private:
    // Weak because the game may hold an ad longer than the networks exist; Play then returns
    // without a notice.
    std::weak_ptr<Core> core_;
    std::string title_;
    float seconds_;
    bool rewarded_;
    int serial_;
    bool shown_ = false;
};

class SimulatedAdMobInterstitial : public SimulatedAdMobAd<AdMobInterstitialAd> {
public:
    using SimulatedAdMobAd::SimulatedAdMobAd;
    // These ads are created with rewarded set to false, so the empty reward callback is never
    // called.
    void Show() override { Play({}); }
};

class SimulatedAdMobRewarded : public SimulatedAdMobAd<AdMobRewardedAd> {
public:
    using SimulatedAdMobAd::SimulatedAdMobAd;
    void Show(Callback<AdMobReward> onReward) override { Play(std::move(onReward)); }
};

class SimulatedAdMobAppOpen : public SimulatedAdMobAd<AdMobAppOpenAd> {
public:
    using SimulatedAdMobAd::SimulatedAdMobAd;
    void Show() override { Play({}); }
};

class SimulatedAdMob : public AdMobNetwork {
public:
    explicit SimulatedAdMob(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    void Initialize(Callback<> onInitialized) override {
        // Answered on a later frame without the latency. The other calls do not depend on it: a
        // load works whether or not this was called.
        core_->calls.Post([onInitialized] { onInitialized(); });
    }
    void LoadInterstitial(const std::string&, const AdRequest&,
                          AdMobLoaded<AdMobInterstitialAd> onLoaded) override {
        Load<SimulatedAdMobInterstitial>("AdMob interstitial", core_->settings.interstitialSeconds, false,
                                         std::move(onLoaded));
    }
    void LoadRewarded(const std::string&, const AdRequest&, AdMobLoaded<AdMobRewardedAd> onLoaded) override {
        Load<SimulatedAdMobRewarded>("AdMob rewarded video", core_->settings.rewardedSeconds, true,
                                     std::move(onLoaded));
    }
    void LoadAppOpen(const std::string&, AdOrientation, const AdRequest&,
                     AdMobLoaded<AdMobAppOpenAd> onLoaded) override {
        Load<SimulatedAdMobAppOpen>("AdMob app-open ad", core_->settings.appOpenSeconds, false,
                                    std::move(onLoaded));
    }
    void OpenAdInspector(Callback<std::optional<AdError>> onClosed) override {
        core_->calls.Post([onClosed] { onClosed(AdError{"The simulated network has no ad inspector"}); });
    }

private:
    // Shared by the three load calls, which ignore the ad unit and the request. The title is kept
    // as a bare pointer until the answer, so callers must pass a string that lives that long, such
    // as a literal.
    template <class Ad, class Loaded>
    void Load(const char* title, float seconds, bool rewarded, Loaded onLoaded) {
        core_->calls.Post(
            [weak = std::weak_ptr<Core>(core_), title, seconds, rewarded, onLoaded] {
                auto core = weak.lock();
                if (!core) return;
                // The draw is made when the answer is due, not when the load is requested, so
                // draws are handed out in the order of the answers.
                if (!core->Fills()) {
                    onLoaded(nullptr, AdError{kNoFill});
                    return;
                }
                // The number rises only for ads that filled: the first one served is #1, and a
                // failed load leaves no gap.
                onLoaded(std::make_shared<Ad>(weak, title, seconds, rewarded, ++core->served), std::nullopt);
            },
            core_->settings.latency);
    }

    std::shared_ptr<Core> core_;
};

// An ad object of the simulated Audience Network.
template <class Base>
class SimulatedAudienceAd : public Base, public std::enable_shared_from_this<SimulatedAudienceAd<Base>> {
public:
    SimulatedAudienceAd(std::weak_ptr<Core> core, std::string title, float seconds, bool rewarded)
        : core_(std::move(core)), title_(std::move(title)), seconds_(seconds), rewarded_(rewarded) {}

    void Register(GameObject& owner) override {
        registered_ = &owner;
        isRegistered_ = true;
    }
    // A load after Dispose is dropped without a notice. Otherwise the outcome arrives after the
    // latency through DidLoad or DidFailWithError.
    void LoadAd() override {
        auto core = core_.lock();
        if (!core || disposed_) return;
        Notify(
            *core,
            [](SimulatedAudienceAd& ad, Core& alive) {
                // Checked again because Dispose may come during the wait: with a latency of 1.5 s,
                // an ad disposed of after 1 s neither draws nor reports anything.
                if (ad.disposed_) return;
                if (!alive.Fills()) {
                    ad.DidFailWithError(std::string(kNoFill));
                    return;
                }
                ad.loaded_ = true;
                ad.DidLoad();
            },
            core->settings.latency);
    }
    bool Show() override {
        auto core = core_.lock();
        if (!core) return false;
        // The ad must be loaded, not disposed of, not shown before, and the screen must be free.
        // Refused lets a subclass report the failure besides the false returned here.
        if (!loaded_ || disposed_ || shown_ || core->Busy()) {
            Refused(*core);
            return false;
        }
        shown_ = true;
        std::weak_ptr<SimulatedAudienceAd> weak = this->shared_from_this();
        core->Open(title_, seconds_, rewarded_, [weakCore = core_, weak](bool completed) {
            auto alive = weakCore.lock();
            // Disposal is not checked here, so an ad disposed of while on screen still sends its
            // closing notices as long as the game holds it.
            if (auto ad = weak.lock(); ad && alive) ad->Closed(*alive, completed);
        });
        return true;
    }
    void Dispose() override {
        disposed_ = true;
        loaded_ = false;
    }

protected:
    // Runs inside the placeholder's close callback. Overrides queue their notices through Notify,
    // so handlers run from a later Tick and not in the middle of closing.
    virtual void Closed(Core& core, bool completed) = 0;
    // Silent by default: for an interstitial, the false from Show is the only sign of a refusal.
    virtual void Refused(Core&) {}

    // Notices stop once the object is released or its registered scene object is gone.
    template <class Notice>
    void Notify(Core& core, Notice notice, double delay = 0.0) {
        PostNotice(
            core.calls, this->shared_from_this(),
            [weakCore = core_, notice](SimulatedAudienceAd& ad) {
                auto alive = weakCore.lock();
                // Checked at delivery, not at posting, so a scene object that goes away in between
                // still stops the notice. An ad that was never registered passes.
                if (alive && (!ad.isRegistered_ || ad.registered_)) notice(ad, *alive);
            },
            delay);
    }

private:
    std::weak_ptr<Core> core_;
    std::string title_;
    float seconds_;
    bool rewarded_;
    Ref<GameObject> registered_;
    // Needed beside the reference, which is empty both before registration and after the scene
    // object is gone; only the second case must stop notices.
    bool isRegistered_ = false;
    bool loaded_ = false;
    // Never reset, so loading the object again does not allow a second show.
    bool shown_ = false;
    bool disposed_ = false;
};

class SimulatedAudienceInterstitial : public SimulatedAudienceAd<AudienceInterstitialAd> {
public:
    using SimulatedAudienceAd::SimulatedAudienceAd;

protected:
    // The interstitial reports its close the same way whether it was watched to the end or
    // skipped.
    void Closed(Core& core, bool) override {
        Notify(core, [](SimulatedAudienceAd& ad, Core&) {
            static_cast<SimulatedAudienceInterstitial&>(ad).DidClose();
        });
    }
};

class SimulatedAudienceRewarded : public SimulatedAudienceAd<AudienceRewardedVideoAd> {
public:
    using SimulatedAudienceAd::SimulatedAudienceAd;

protected:
    // The reward check answers after the close notice, as the network's server does.
    void Closed(Core& core, bool completed) override {
        Notify(core, [](SimulatedAudienceAd& ad, Core&) {
            static_cast<SimulatedAudienceRewarded&>(ad).WillClose();
        });
        // A video closed early sends WillClose alone. No DidFail follows, so a game must not wait
        // for one after the close.
        if (completed) {
            Notify(core, [](SimulatedAudienceAd& ad, Core&) {
                static_cast<SimulatedAudienceRewarded&>(ad).DidSucceed();
            });
        }
    }
    // A rewarded video that can't show is reported as a failed reward.
    void Refused(Core& core) override {
        Notify(core,
               [](SimulatedAudienceAd& ad, Core&) { static_cast<SimulatedAudienceRewarded&>(ad).DidFail(); });
    }
};

class SimulatedAudience : public AudienceNetwork {
public:
    explicit SimulatedAudience(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    // Nothing to prepare, and loads do not check for it.
    void Initialize() override {}
    void AddTestDevice(const std::string&) override {}
    // Creating an ad makes no draw and cannot fail; whether it fills is decided later by LoadAd.
    std::shared_ptr<AudienceInterstitialAd> CreateInterstitial(const std::string&) override {
        return std::make_shared<SimulatedAudienceInterstitial>(core_, "Audience Network interstitial",
                                                               core_->settings.interstitialSeconds, false);
    }
    std::shared_ptr<AudienceRewardedVideoAd> CreateRewardedVideo(const std::string&,
                                                                 const AudienceRewardData&) override {
        return std::make_shared<SimulatedAudienceRewarded>(core_, "Audience Network rewarded video",
                                                           core_->settings.rewardedSeconds, true);
    }

private:
    std::shared_ptr<Core> core_;
};

class SimulatedEngineAds : public EngineAdsNetwork {
public:
    explicit SimulatedEngineAds(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    void Initialize(const std::string&, bool,
                    ListenerRef<EngineAdsInitializationListener> listener) override {
        Post(
            [listener](Core& core) {
                // Set before the listener is looked up, so the network counts as initialized even
                // when the listener has gone. Until the latency has passed, loads and shows are
                // refused.
                core.engineAdsInitialized = true;
                if (auto* l = listener.Get()) l->OnInitializationComplete();
            },
            core_->settings.latency);
    }
    bool isInitialized() const override { return core_->engineAdsInitialized; }

    void Load(const std::string& placementId, ListenerRef<EngineAdsLoadListener> listener) override {
        // Judged at the moment of the request: a load made while initialization is still pending
        // fails, and is not held back until it completes.
        if (!core_->engineAdsInitialized) {
            Post([placementId, listener](Core&) {
                if (auto* l = listener.Get())
                    l->OnEngineAdsFailedToLoad(placementId, EngineAdsLoadError::Initialization,
                                               "The network is not initialized");
            });
            return;
        }
        Post(
            [placementId, listener](Core& core) {
                auto* l = listener.Get();
                // With the listener gone the load is abandoned: no draw is used and the placement
                // does not become ready.
                if (!l) return;
                if (!core.Fills()) {
                    l->OnEngineAdsFailedToLoad(placementId, EngineAdsLoadError::NoFill, kNoFill);
                    return;
                }
                // Recorded before the listener is told, so the listener can call Show from within
                // its own callback.
                core.engineAdsLoaded.insert(placementId);
                l->OnEngineAdsAdLoaded(placementId);
            },
            core_->settings.latency);
    }

    void Show(const std::string& placementId, ListenerRef<EngineAdsShowListener> listener) override {
        // The outer lambda runs only within Show and may capture by reference. The queued one runs
        // after Show has returned, so it copies everything it needs.
        auto fail = [&](EngineAdsShowError error, std::string message) {
            Post([placementId, listener, error, message](Core&) {
                if (auto* l = listener.Get()) l->OnEngineAdsShowFailure(placementId, error, message);
            });
        };
        if (!core_->engineAdsInitialized)
            return fail(EngineAdsShowError::NotInitialized, "The network is not initialized");
        if (!core_->engineAdsLoaded.count(placementId))
            return fail(EngineAdsShowError::NotReady, "No ad is loaded for this placement");
        // Tested before the load is used up, so a placement refused here stays ready and can be
        // shown once the screen is free.
        if (core_->Busy()) return fail(EngineAdsShowError::AlreadyShowing, kBusy);
        // A show consumes the load, so the placement needs another successful Load before it can
        // be shown again.
        core_->engineAdsLoaded.erase(placementId);
        // Placements are not told apart by format: each runs for the interstitial length and is
        // marked as not rewarded. The listener judges by the completion state.
        core_->Open("Engine ads: " + placementId, core_->settings.interstitialSeconds, false,
                    [weak = std::weak_ptr<Core>(core_), placementId, listener](bool completed) {
                        auto core = weak.lock();
                        if (!core) return;
                        core->calls.Post([placementId, listener, completed] {
                            if (auto* l = listener.Get())
                                l->OnEngineAdsShowComplete(placementId,
                                                           completed ? EngineAdsShowCompletionState::Completed
                                                                     : EngineAdsShowCompletionState::Skipped);
                        });
                    });
        Post([placementId, listener](Core&) {
            if (auto* l = listener.Get()) l->OnEngineAdsShowStart(placementId);
        });
    }

private:
    // Hands the call a live Core when it runs, so callers need not capture one. A delay of 0 still
    // means a later frame.
    template <class Call>
    void Post(Call call, double delay = 0.0) {
        core_->calls.Post(
            [weak = std::weak_ptr<Core>(core_), call] {
                if (auto core = weak.lock()) call(*core);
            },
            delay);
    }

    std::shared_ptr<Core> core_;
};
}  // namespace

// Core is declared first in the class and so exists before the networks that share it. Their
// constructors only store the pointer, which is why the settings can be filled in afterwards.
SimulatedAds::SimulatedAds(SimulatedAdSettings settings, bool autoPlay)
    : core_(std::make_shared<Core>()),
      adMob_(std::make_unique<SimulatedAdMob>(core_)),
      audience_(std::make_unique<SimulatedAudience>(core_)),
      engineAds_(std::make_unique<SimulatedEngineAds>(core_)) {
    core_->settings = settings;
    core_->autoPlay = autoPlay;
}

// Dropping the networks and core_ releases Core together with its queue, so calls still pending
// are destroyed without running. An open placeholder's close callback then finds no Core and
// returns.
SimulatedAds::~SimulatedAds() = default;

AdMobNetwork& SimulatedAds::adMob() {
    return *adMob_;
}
AudienceNetwork& SimulatedAds::audienceNetwork() {
    return *audience_;
}
EngineAdsNetwork& SimulatedAds::engineAds() {
    return *engineAds_;
}

void SimulatedAds::Tick() {
    // Belongs at the start of each frame. A load requested at 10.0 s of unscaled time with a
    // latency of 1.5 s is answered by the first run at about 11.5 s or later.
    core_->calls.RunDue();
}

AdPlaceholder* SimulatedAds::placeholder() const {
    return core_->onScreen.Get();
}

}  // namespace engine::ads
