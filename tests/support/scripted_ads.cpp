/*
 * Plays three ad networks from a script. The networks and their ad objects share one State, which
 * logs the calls, holds the scripted answers and queues the callbacks; Tick() then delivers those
 * that are due. The networks own the State together with ScriptedAds, while ad objects and queued
 * callbacks hold it weakly, so an ad that outlives the fake goes quiet. A load takes its outcome
 * when it is requested, not when it is answered, so a test must queue outcomes before the game
 * asks for the ad.
 */
#include "tests/support/scripted_ads.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/ads/deferred_calls.h"
#include "engine/core/game_object.h"

namespace testsupport {

using namespace engine::ads;

namespace {
// The first part of an ad object's log lines. Tests match these texts through Count(), so a change
// here changes what they find.
const char* NameOf(AdKind kind) {
    switch (kind) {
        case AdKind::AdMobInterstitial:
            return "AdMob.Interstitial";
        case AdKind::AdMobRewarded:
            return "AdMob.Rewarded";
        case AdKind::AdMobAppOpen:
            return "AdMob.AppOpen";
        case AdKind::AudienceInterstitial:
            return "Audience.Interstitial";
        case AdKind::AudienceRewarded:
            return "Audience.RewardedVideo";
        case AdKind::EngineAds:
            break;
    }
    return "EngineAds";
}

// Each delay counts from the show, not from the step before. For a rewarded AdMob ad the reward
// and the close are both due after 1 second, with the reward posted first.
std::vector<ShowStep> DefaultShow(AdKind kind) {
    switch (kind) {
        case AdKind::AdMobRewarded:
            return {{AdNotice::Opened}, {AdNotice::Rewarded, 1.0f}, {AdNotice::Closed, 1.0f}};
        case AdKind::AudienceInterstitial:
            return {{AdNotice::Closed, 1.0f}};
        case AdKind::AudienceRewarded:
            return {{AdNotice::WillClose, 1.0f}, {AdNotice::Succeeded, 1.0f}};
        case AdKind::EngineAds:
            return {{AdNotice::Started}, {AdNotice::Completed, 1.0f}};
        default:
            return {{AdNotice::Opened}, {AdNotice::Closed, 1.0f}};
    }
}
}  // namespace

struct ScriptedAds::State {
    std::vector<std::string> calls;
    DeferredCalls deferred;
    std::map<AdKind, std::deque<LoadOutcome>> loads;
    std::map<AdKind, std::vector<ShowStep>> shows;
    // A kind without an entry can show.
    std::map<AdKind, bool> canShow;
    // Weak pointers, so that counting the ads does not keep them alive. Expired entries stay in
    // the list and LiveAds() skips them.
    std::map<AdKind, std::vector<std::weak_ptr<const void>>> live;
    // Empty when the start is to succeed.
    std::optional<std::pair<EngineAdsInitializationError, std::string>> startFailure;
    float startAfter = 0.0f;
    bool engineAdsInitialized = false;

    void Call(std::string call) { calls.push_back(std::move(call)); }
    // With a failure and then a fill queued, the first load fails, the second fills, and the third
    // finds the queue empty and fills by default.
    LoadOutcome NextLoad(AdKind kind) {
        auto& queue = loads[kind];
        if (queue.empty()) return LoadOutcome::Fill();
        LoadOutcome next = queue.front();
        queue.pop_front();
        return next;
    }
    const std::vector<ShowStep>& ShowOf(AdKind kind) {
        auto it = shows.find(kind);
        // The default is stored on first use, so that the returned reference points into the map
        // and not at a temporary.
        if (it == shows.end()) it = shows.emplace(kind, DefaultShow(kind)).first;
        return it->second;
    }
    bool CanShow(AdKind kind) const {
        auto it = canShow.find(kind);
        return it == canShow.end() || it->second;
    }
    template <class Ad>
    void Track(AdKind kind, const std::shared_ptr<Ad>& ad) {
        // The type is erased so that one map can hold every kind of ad; the pointer still expires
        // together with the ad.
        live[kind].push_back(std::static_pointer_cast<const void>(ad));
    }
};

namespace {
using State = ScriptedAds::State;

// A scripted ad object: it writes down its show and its release.
class ScriptedAdObject {
public:
    ScriptedAdObject(std::weak_ptr<State> state, AdKind kind) : state_(std::move(state)), kind_(kind) {}
    // Nothing is logged when the State has gone before the ad.
    virtual ~ScriptedAdObject() { Call("Released"); }

protected:
    void Call(const std::string& what) const {
        if (auto state = state_.lock()) state->Call(std::string(NameOf(kind_)) + "." + what);
    }

    std::weak_ptr<State> state_;
    AdKind kind_;
};

// What the AdMob ads have in common, on top of the interface given as Base. An ad must be owned by
// a shared_ptr before it is shown, because Play() calls shared_from_this(); ScriptedAdMob::Load()
// creates it that way.
template <class Base>
class ScriptedAdMobAd : public Base,
                        public ScriptedAdObject,
                        public std::enable_shared_from_this<ScriptedAdMobAd<Base>> {
public:
    using ScriptedAdObject::ScriptedAdObject;

    // An ad can be shown once: after Show() the answer stays false, whatever SetCanShow() says.
    // This is an answer for the caller alone, as Play() does not consult it.
    bool CanShowAd() const override {
        auto state = state_.lock();
        return state && !shown_ && state->CanShow(kind_);
    }
    std::string GetResponseInfo() const override { return "scripted response"; }

protected:
    void Play(Callback<AdMobReward> onReward) {
        Call("Show");
        // Set at once and not with the first notice, so that CanShowAd() is already false in the
        // frame of the show.
        shown_ = true;
        auto state = state_.lock();
        if (!state) return;
        for (const ShowStep& step : state->ShowOf(kind_)) {
            // The step is copied into the callback, because ScriptShows() may replace the list
            // before the notice is due. The ad comes in as an argument and is not captured, so the
            // callback itself does not keep it alive.
            PostNotice(
                state->deferred, this->shared_from_this(),
                [step, onReward](Base& ad) {
                    switch (step.notice) {
                        case AdNotice::Opened:
                            ad.OnOpened();
                            break;
                        case AdNotice::Closed:
                            ad.OnClosed();
                            break;
                        case AdNotice::FailedToShow:
                            ad.OnFailedToShow(AdError{step.message});
                            break;
                        case AdNotice::Rewarded:
                            // The reward is fixed; a script decides whether and when it comes, not
                            // how much it is.
                            onReward(AdMobReward{"Reward", 1.0});
                            break;
                        // Notices that belong to the other networks are passed over.
                        default:
                            break;
                    }
                },
                step.after);
        }
    }

private:
    bool shown_ = false;
};

class ScriptedAdMobInterstitial : public ScriptedAdMobAd<AdMobInterstitialAd> {
public:
    using ScriptedAdMobAd::ScriptedAdMobAd;
    // There is no reward callback here, so a Rewarded step belongs only in the script of a
    // rewarded ad.
    void Show() override { Play({}); }
};
class ScriptedAdMobRewarded : public ScriptedAdMobAd<AdMobRewardedAd> {
public:
    using ScriptedAdMobAd::ScriptedAdMobAd;
    void Show(Callback<AdMobReward> onReward) override { Play(std::move(onReward)); }
};
class ScriptedAdMobAppOpen : public ScriptedAdMobAd<AdMobAppOpenAd> {
public:
    using ScriptedAdMobAd::ScriptedAdMobAd;
    void Show() override { Play({}); }
};

// Hands out AdMob ads through callbacks. An ad object does not exist until its load is answered
// with a fill.
class ScriptedAdMob : public AdMobNetwork {
public:
    explicit ScriptedAdMob(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void Initialize(Callback<> onInitialized) override {
        state_->Call("AdMob.Initialize");
        state_->deferred.Post([onInitialized] { onInitialized(); });
    }
    void LoadInterstitial(const std::string& unit, const AdRequest&,
                          AdMobLoaded<AdMobInterstitialAd> onLoaded) override {
        Load<ScriptedAdMobInterstitial>(AdKind::AdMobInterstitial, "AdMob.LoadInterstitial " + unit,
                                        std::move(onLoaded));
    }
    void LoadRewarded(const std::string& unit, const AdRequest&,
                      AdMobLoaded<AdMobRewardedAd> onLoaded) override {
        Load<ScriptedAdMobRewarded>(AdKind::AdMobRewarded, "AdMob.LoadRewarded " + unit, std::move(onLoaded));
    }
    void LoadAppOpen(const std::string& unit, AdOrientation orientation, const AdRequest& request,
                     AdMobLoaded<AdMobAppOpenAd> onLoaded) override {
        // The orientation and the keywords go into the log line too: unit u1 in portrait with
        // keywords a and b gives "AdMob.LoadAppOpen u1 portrait a b".
        std::string call = "AdMob.LoadAppOpen " + unit;
        call += orientation == AdOrientation::Portrait ? " portrait" : " landscape";
        for (const std::string& keyword : request.keywords) call += " " + keyword;
        Load<ScriptedAdMobAppOpen>(AdKind::AdMobAppOpen, call, std::move(onLoaded));
    }
    void OpenAdInspector(Callback<std::optional<AdError>> onClosed) override {
        state_->Call("AdMob.OpenAdInspector");
        // No error: the inspector closed normally.
        state_->deferred.Post([onClosed] { onClosed(std::nullopt); });
    }

private:
    template <class Ad, class Loaded>
    void Load(AdKind kind, std::string call, Loaded onLoaded) {
        state_->Call(std::move(call));
        // Taken at the request, so that outcomes match loads in the order they were asked for,
        // even when a longer delay makes the first answer come last.
        const LoadOutcome outcome = state_->NextLoad(kind);
        // The State owns the queue this callback waits in. A strong pointer here would form a
        // cycle and keep the State alive for as long as the callback is queued.
        state_->deferred.Post(
            [weak = std::weak_ptr<State>(state_), kind, outcome, onLoaded] {
                auto state = weak.lock();
                if (!state) return;
                if (!outcome.fills) {
                    onLoaded(nullptr, AdError{outcome.error});
                    return;
                }
                // Apart from this local pointer only the receiver can own the ad. If onLoaded does
                // not keep it, the ad is destroyed on return and logs its release.
                auto ad = std::make_shared<Ad>(weak, kind);
                state->Track(kind, ad);
                onLoaded(ad, std::nullopt);
            },
            outcome.after);
    }

    std::shared_ptr<State> state_;
};

// What the Audience Network ads have in common. The caller holds the ad before it is loaded, and
// one object can go through LoadAd() and Show() repeatedly until Dispose().
template <class Base>
class ScriptedAudienceAd : public Base,
                           public ScriptedAdObject,
                           public std::enable_shared_from_this<ScriptedAudienceAd<Base>> {
public:
    using ScriptedAdObject::ScriptedAdObject;

    void Register(engine::GameObject& owner) override {
        Call("Register " + owner.name);
        registered_ = &owner;
        isRegistered_ = true;
    }
    void LoadAd() override {
        Call("LoadAd");
        auto state = state_.lock();
        if (!state) return;
        const LoadOutcome outcome = state->NextLoad(kind_);
        Notify(
            [outcome](ScriptedAudienceAd& ad) {
                if (!outcome.fills) {
                    ad.DidFailWithError(outcome.error);
                    return;
                }
                // Set before the notice, so that a handler of DidLoad() can show the ad straight
                // away.
                ad.loaded_ = true;
                ad.DidLoad();
            },
            outcome.after);
    }
    bool Show() override {
        Call("Show");
        auto state = state_.lock();
        // Checking loaded_ alone would not do: a load still pending at Dispose() sets it again
        // when it is answered, and disposed_ keeps such an ad from showing.
        if (!state || !loaded_ || disposed_ || !state->CanShow(kind_)) {
            Refused();
            return false;
        }
        // One load is good for one show; the next needs another LoadAd().
        loaded_ = false;
        for (const ShowStep& step : state->ShowOf(kind_)) {
            Notify([step](ScriptedAudienceAd& ad) { ad.Play(step); }, step.after);
        }
        return true;
    }
    void Dispose() override {
        Call("Dispose");
        disposed_ = true;
        loaded_ = false;
    }

protected:
    virtual void Play(const ShowStep& step) = 0;
    // By default a refused show is told by the return value alone.
    virtual void Refused() {}

    template <class Notice>
    void Notify(Notice notice, float after = 0.0f) {
        auto state = state_.lock();
        if (!state) return;
        PostNotice(
            state->deferred, this->shared_from_this(),
            [notice](ScriptedAudienceAd& ad) {
                // Two cases are told apart here: an ad that was never registered still gets its
                // notices, while one whose owner has gone gets none. The reference is empty in
                // both, hence the separate flag.
                if (!ad.isRegistered_ || ad.registered_) notice(ad);
            },
            after);
    }

private:
    engine::Ref<engine::GameObject> registered_;
    bool isRegistered_ = false;
    bool loaded_ = false;
    bool disposed_ = false;
};

class ScriptedAudienceInterstitial : public ScriptedAudienceAd<AudienceInterstitialAd> {
public:
    using ScriptedAudienceAd::ScriptedAudienceAd;

protected:
    void Play(const ShowStep& step) override {
        if (step.notice == AdNotice::Closed) DidClose();
    }
};

class ScriptedAudienceRewarded : public ScriptedAudienceAd<AudienceRewardedVideoAd> {
public:
    using ScriptedAudienceAd::ScriptedAudienceAd;

protected:
    // Other notices in the script do nothing for this kind of ad.
    void Play(const ShowStep& step) override {
        if (step.notice == AdNotice::WillClose) WillClose();
        if (step.notice == AdNotice::Succeeded) DidSucceed();
        if (step.notice == AdNotice::RewardFailed) DidFail();
    }
    // The network reports a rewarded video that could not show as a failed reward.
    void Refused() override {
        // The cast holds because Notify() passes back the object it was called on, and this
        // override runs only for a ScriptedAudienceRewarded.
        Notify([](ScriptedAudienceAd& ad) { static_cast<ScriptedAudienceRewarded&>(ad).DidFail(); });
    }
};

// Creates Audience Network ads directly, without a callback. They count in LiveAds() from their
// creation, before any load.
class ScriptedAudience : public AudienceNetwork {
public:
    explicit ScriptedAudience(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void Initialize() override { state_->Call("Audience.Initialize"); }
    void AddTestDevice(const std::string& id) override { state_->Call("Audience.AddTestDevice " + id); }
    std::shared_ptr<AudienceInterstitialAd> CreateInterstitial(const std::string& placement) override {
        return Create<ScriptedAudienceInterstitial>(AdKind::AudienceInterstitial, "Create " + placement);
    }
    std::shared_ptr<AudienceRewardedVideoAd> CreateRewardedVideo(const std::string& placement,
                                                                 const AudienceRewardData& reward) override {
        // Logged with the reward, for example "Audience.RewardedVideo.Create p1 coins u7".
        return Create<ScriptedAudienceRewarded>(
            AdKind::AudienceRewarded, "Create " + placement + " " + reward.currency + " " + reward.userId);
    }

private:
    template <class Ad>
    std::shared_ptr<Ad> Create(AdKind kind, const std::string& call) {
        state_->Call(std::string(NameOf(kind)) + "." + call);
        auto ad = std::make_shared<Ad>(state_, kind);
        state_->Track(kind, ad);
        return ad;
    }

    std::shared_ptr<State> state_;
};

// This network has no ad objects: a load or a show is known by its placement and listener, and
// LiveAds() stays 0 for its kind.
class ScriptedEngineAds : public EngineAdsNetwork {
public:
    explicit ScriptedEngineAds(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void Initialize(const std::string& gameId, bool testMode,
                    ListenerRef<EngineAdsInitializationListener> listener) override {
        state_->Call("EngineAds.Initialize " + gameId + (testMode ? " test" : ""));
        Post(
            [listener](State& state) {
                auto* l = listener.Get();
                // The failure is read when the answer is delivered, while the delay was read at
                // the call. A test can thus still change the result of a start that is under way.
                if (state.startFailure) {
                    if (l) l->OnInitializationFailed(state.startFailure->first, state.startFailure->second);
                    return;
                }
                // Set before the listener is told, so that it finds isInitialized() true, and set
                // even when the listener has gone.
                state.engineAdsInitialized = true;
                if (l) l->OnInitializationComplete();
            },
            state_->startAfter);
    }
    bool isInitialized() const override { return state_->engineAdsInitialized; }

    void Load(const std::string& placement, ListenerRef<EngineAdsLoadListener> listener) override {
        state_->Call("EngineAds.Load " + placement);
        // The outcome is used up even if the listener has gone by the time of the answer.
        const LoadOutcome outcome = state_->NextLoad(AdKind::EngineAds);
        Post(
            [placement, listener, outcome](State&) {
                auto* l = listener.Get();
                if (!l) return;
                if (outcome.fills) {
                    l->OnEngineAdsAdLoaded(placement);
                } else {
                    l->OnEngineAdsFailedToLoad(placement, EngineAdsLoadError::NoFill, outcome.error);
                }
            },
            outcome.after);
    }

    void Show(const std::string& placement, ListenerRef<EngineAdsShowListener> listener) override {
        state_->Call("EngineAds.Show " + placement);
        // SetCanShow() has no part in this; a show that fails is scripted with a FailedToShow
        // step.
        for (const ShowStep& step : state_->ShowOf(AdKind::EngineAds)) {
            Post([placement, listener, step](State&) { Play(placement, listener, step); }, step.after);
        }
    }

private:
    // Static, so that a posted step needs no pointer to the network.
    static void Play(const std::string& placement, const ListenerRef<EngineAdsShowListener>& listener,
                     const ShowStep& step) {
        auto* l = listener.Get();
        if (!l) return;
        switch (step.notice) {
            case AdNotice::Started:
                l->OnEngineAdsShowStart(placement);
                break;
            case AdNotice::Clicked:
                l->OnEngineAdsShowClick(placement);
                break;
            case AdNotice::Completed:
                l->OnEngineAdsShowComplete(placement,
                                           static_cast<EngineAdsShowCompletionState>(step.completion));
                break;
            case AdNotice::FailedToShow:
                l->OnEngineAdsShowFailure(placement, EngineAdsShowError::NotReady, step.message);
                break;
            default:
                break;
        }
    }

    // Passes the State to the callback when it is due, if it still exists. Callbacks must use that
    // argument and not capture state_, which would tie the State to its own queue.
    template <class Call>
    void Post(Call call, float after = 0.0f) {
        state_->deferred.Post(
            [weak = std::weak_ptr<State>(state_), call] {
                if (auto state = weak.lock()) call(*state);
            },
            after);
    }

    std::shared_ptr<State> state_;
};
}  // namespace

// The networks copy state_, so it must be declared before them in the class: members are
// initialised in the order of declaration.
ScriptedAds::ScriptedAds()
    : state_(std::make_shared<State>()),
      adMob_(std::make_unique<ScriptedAdMob>(state_)),
      audience_(std::make_unique<ScriptedAudience>(state_)),
      engineAds_(std::make_unique<ScriptedEngineAds>(state_)) {}

ScriptedAds::~ScriptedAds() = default;

// The caller gets the same object that AdNetworks uses, so what a test scripts on it reaches the
// game's calls.
std::shared_ptr<ScriptedAds> ScriptedAds::Install() {
    auto fake = std::make_shared<ScriptedAds>();
    AdNetworks::Use(fake);
    return fake;
}

const std::vector<std::string>& ScriptedAds::calls() const {
    return state_->calls;
}

// Matches by prefix: "AdMob.Load" counts loads of every AdMob kind, and "EngineAds.Show p1" also
// counts a show of p10.
size_t ScriptedAds::Count(std::string_view call) const {
    return static_cast<size_t>(std::count_if(state_->calls.begin(), state_->calls.end(),
                                             [call](const std::string& c) { return c.starts_with(call); }));
}

// Empties the log alone; queued outcomes, scripts and pending callbacks stay.
void ScriptedAds::ClearCalls() {
    state_->calls.clear();
}

// Adds behind the outcomes still waiting and does not replace them.
void ScriptedAds::QueueLoads(AdKind kind, std::vector<LoadOutcome> outcomes) {
    auto& queue = state_->loads[kind];
    queue.insert(queue.end(), outcomes.begin(), outcomes.end());
}

// Replaces the script for later shows; those already started keep their steps. An empty list is a
// script too: the show then sends no notices, and the default is not used.
void ScriptedAds::ScriptShows(AdKind kind, std::vector<ShowStep> steps) {
    state_->shows[kind] = std::move(steps);
}

void ScriptedAds::SetEngineAdsStart(
    std::optional<std::pair<EngineAdsInitializationError, std::string>> failure, float after) {
    state_->startFailure = std::move(failure);
    state_->startAfter = after;
}

void ScriptedAds::SetCanShow(AdKind kind, bool can) {
    state_->canShow[kind] = can;
}

size_t ScriptedAds::LiveAds(AdKind kind) const {
    const auto it = state_->live.find(kind);
    if (it == state_->live.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const auto& weak) { return !weak.expired(); }));
}

AdMobNetwork& ScriptedAds::adMob() {
    return *adMob_;
}
AudienceNetwork& ScriptedAds::audienceNetwork() {
    return *audience_;
}
EngineAdsNetwork& ScriptedAds::engineAds() {
    return *engineAds_;
}

// Queued answers and notices are delivered from here, so without ticks the game hears nothing
// back.
void ScriptedAds::Tick() {
    state_->deferred.RunDue();
}

}  // namespace testsupport
