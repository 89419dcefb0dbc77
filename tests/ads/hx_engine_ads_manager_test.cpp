/*
 * Drives an ads manager component against a scripted ad network and checks its log lines, events,
 * ad states and the calls that reach the network. The fixture configures the manager, Start
 * initializes it and begins recording events, Loaded goes on until both placements are ready and
 * drops what was recorded so far, and Complete plays one scripted show to its end. Tests step the
 * time themselves, so an expectation placed before a step checks what happened without waiting for
 * a frame. Completion states are passed as plain integers, which lets one test send a value
 * outside the known ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/hx_engine_ads_manager.h"
#include "engine/core/game_object.h"
#include "tests/ads/ads_fixture.h"

namespace {

using adstest::AdKind;
using adstest::AdNotice;
using adstest::LoadOutcome;
using engine::LogLevel;
using engine::ads::EngineAdsInitializationError;
using engine::ads::EngineAdsShowCompletionState;
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXAdState;
using HalvexSDK::Ads::HXEngineAdsManager;

class EngineAds : public adstest::AdsTest {
protected:
    // The initializer of manager runs before this body, so the component already exists here. The
    // settings have to be in place before Initialize, which hands the application id to the
    // network.
    EngineAds() {
        manager.SetAdManagerIdentifier("Vendor");
        manager.SetAppIDs("game-1");
        manager.InterstitialAd().SetAdSettings(HXAdSettings({.androidID = "Interstitial_Android"}));
        manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.androidID = "Rewarded_Android"}));
    }
    void Start() {
        manager.Initialize();
        // Recording begins after Initialize, so an event raised during that call would not show up
        // in seen.
        interstitial.Watch(manager.InterstitialAd().AdEvents());
        rewarded.Watch(manager.RewardedVideoAd().AdEvents());
    }
    void Loaded() {
        Start();
        StepSeconds(0.1f);
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(manager.IsInterstitialLoaded());
        ASSERT_TRUE(manager.IsRewardedVideoLoaded());
        // Drops the traces of loading, so that a test can compare the whole event list and log
        // with what its own show produced.
        interstitial.seen.clear();
        rewarded.seen.clear();
        log().Clear();
    }
    // A show that completes with the given state a second in.
    void Complete(bool rewardedVideo, int state) {
        // The start notice comes at once and the completion 1.0 second in, so the 1.1 seconds
        // stepped below take in both. State 0 ends as skipped, 1 as finished and 2 as failed to
        // show.
        ads->ScriptShows(AdKind::EngineAds, {{AdNotice::Started}, {AdNotice::Completed, 1.0f, {}, state}});
        rewardedVideo ? manager.ShowRewardedVideo() : manager.ShowInterstitial();
        StepSeconds(1.1f);
    }
    HXEngineAdsManager& manager = Make("EngineAds").AddComponent<HXEngineAdsManager>();
    adstest::EventTrace interstitial;
    adstest::EventTrace rewarded;
};

TEST_F(EngineAds, LoadsWaitForTheNetworkToStartAndNameThePlacements) {
    // No error is given, and the start is answered after half a second; that leaves a gap in which
    // a load sent too early would be counted.
    ads->SetEngineAdsStart(std::nullopt, 0.5f);
    Start();
    EXPECT_EQ(ads->Count("EngineAds.Initialize game-1"), 1u) << "started with the application id";
    EXPECT_EQ(ads->Count("EngineAds.Load"), 0u);
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty) << "not Loading before the request";
    StepSeconds(0.5f);
    EXPECT_TRUE(HasLine("advertizement initialization completed", LogLevel::Error));
    EXPECT_TRUE(HasLine("Vendor has completed initialization"));
    EXPECT_EQ(ads->Count("EngineAds.Load Interstitial_Android"), 1u) << "in the frame the network started";
    EXPECT_EQ(ads->Count("EngineAds.Load Rewarded_Android"), 1u);
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loading);
    Step();
    EXPECT_TRUE(HasLine("Vendor has loaded Interstitial_Android"));
    EXPECT_TRUE(HasLine("Vendor has loaded Rewarded_Android"));
    EXPECT_TRUE(manager.IsInterstitialLoaded());
    EXPECT_TRUE(manager.IsRewardedVideoLoaded());
}

TEST_F(EngineAds, AFailedStartIsLoggedAndNothingLoads) {
    // With an error in the pair the start fails, and the second stepped afterwards gives a wrongly
    // sent load time to appear.
    ads->SetEngineAdsStart(std::pair{EngineAdsInitializationError::InternalError, std::string("no game")});
    Start();
    StepSeconds(1.0f);
    EXPECT_TRUE(HasLine("advertizement initialization Failed", LogLevel::Error));
    EXPECT_TRUE(HasLine("Vendor has failed initialization - (InternalError) no game"));
    EXPECT_EQ(ads->Count("EngineAds.Load"), 0u);
}

// Answers within the load call, which a network may do.
class InstantEngineAds : public testsupport::ScriptedAds {
public:
    // Reports itself as initialized from the beginning, so loads need no start notice, and
    // Initialize can stay empty. Load calls the listener before it returns, which is the order of
    // events the test below needs.
    class Network : public engine::ads::EngineAdsNetwork {
    public:
        void Initialize(const std::string&, bool,
                        engine::ads::ListenerRef<engine::ads::EngineAdsInitializationListener>) override {}
        bool isInitialized() const override { return true; }
        void Load(const std::string& placement,
                  engine::ads::ListenerRef<engine::ads::EngineAdsLoadListener> listener) override {
            if (auto* l = listener.Get()) l->OnEngineAdsAdLoaded(placement);
        }
        void Show(const std::string&, engine::ads::ListenerRef<engine::ads::EngineAdsShowListener>) override {
        }
    };
    engine::ads::EngineAdsNetwork& engineAds() override { return network; }
    Network network;
};

// The instant network must be in use before Initialize, since the loads go out during that call.
// No frame is stepped: the answer arrives inside Load, so a manager that set Loading after calling
// Load would end up in Loading instead of Loaded.
TEST_F(EngineAds, AnAnswerWithinTheLoadCallIsNotOverwritten) {
    engine::ads::AdNetworks::Use(std::make_shared<InstantEngineAds>());
    manager.Initialize();
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loaded);
    EXPECT_EQ(manager.RewardedVideoAd().State(), HXAdState::Loaded);
}

TEST_F(EngineAds, ACompletedRewardedVideoRewardsBeforeItCloses) {
    Loaded();
    Complete(true, 1);
    EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"showed", "rewarded", "closed"}));
    EXPECT_EQ(Lines("Rewarded_Android"),
              (std::vector<std::string>{
                  "Vendor has started Rewarded_Android", "Vendor has finished Rewarded_Android",
                  "Vendor has rewarded Rewarded_Android", "Vendor has closed Rewarded_Android"}));
    EXPECT_EQ(ads->Count("EngineAds.Show Rewarded_Android"), 1u);
    // Loaded made the first request, so a count of two means exactly one reload within 3.1 seconds
    // of the show.
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("EngineAds.Load Rewarded_Android"), 2u) << "reloaded after the close";
}

TEST_F(EngineAds, ASkippedOrFailedRewardedVideoOnlyCloses) {
    struct Case {
        int state;
        const char* line;
    };
    for (const Case& c : {Case{0, "Vendor has skipped Rewarded_Android"},
                          Case{2, "Vendor has failed to show Rewarded_Android"}}) {
        // Each pass runs Initialize and Watch again on the same manager. The exact event list
        // below would fail if an event were then recorded twice.
        Loaded();
        Complete(true, c.state);
        EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"showed", "closed"})) << c.line;
        EXPECT_TRUE(HasLine(c.line));
        log().Clear();
    }
}

TEST_F(EngineAds, AnInterstitialClosesWithALineForHowItEnded) {
    struct Case {
        int state;
        const char* line;
    };
    for (const Case& c : {Case{0, "Vendor has skipped Interstitial_Android"},
                          Case{1, "Vendor has finished Interstitial_Android"},
                          Case{2, "Vendor has failed to show Interstitial_Android"}}) {
        Loaded();
        Complete(false, c.state);
        EXPECT_EQ(interstitial.seen, (std::vector<std::string>{"showed", "closed"})) << c.line;
        // The completion notice logs the finished line whatever the state, and a second line tells
        // how the show ended. For state 1 both read the same, hence two; for states 0 and 2 the
        // ending line has its own words and appears once.
        EXPECT_EQ(CountLines(c.line), c.state == 1 ? 2u : 1u) << c.line;
        EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty);
        log().Clear();
    }
}

// State 7 matches none of the known endings: the finished line is logged, but no closed event
// follows and no ending line comes after it. The reload must still happen, or the placement would
// have no ad from then on.
TEST_F(EngineAds, AnUnknownCompletionStateOnlyReloads) {
    Loaded();
    Complete(false, 7);
    EXPECT_EQ(interstitial.seen, std::vector<std::string>{"showed"});
    EXPECT_EQ(Lines("Interstitial_Android").back(), "Vendor has finished Interstitial_Android");
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("EngineAds.Load Interstitial_Android"), 2u) << "still Showing, so a reload";
}

TEST_F(EngineAds, AFailedLoadIsRetriedAndAFailedShowIsALineOnly) {
    // Only one outcome is queued, and the interstitial's load takes it. The retry finds the queue
    // used up and succeeds, which the second half of the test relies on.
    ads->QueueLoads(AdKind::EngineAds, {LoadOutcome::Fail("no fill")});
    Start();
    StepSeconds(0.1f);
    EXPECT_TRUE(HasLine("Vendor has failed to load Interstitial_Android - (NoFill) no fill"));
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("EngineAds.Load Interstitial_Android"), 2u) << "the failure ran the reload rule";
    ASSERT_TRUE(manager.IsInterstitialLoaded());

    // The refusal comes with no delay, so a single frame delivers it. The ad was never shown and
    // stays Loaded.
    ads->ScriptShows(AdKind::EngineAds, {{AdNotice::FailedToShow, 0.0f, "not ready"}});
    manager.ShowInterstitial();
    Step();
    EXPECT_TRUE(HasLine("Vendor has failed to show Interstitial_Android - (NotReady) not ready"));
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loaded) << "no state change";
}

// Calls the listener methods directly with a placement that belongs to neither ad. The lines are
// logged without regard to the placement, while events need a match, so Completed brings no
// rewarded or closed line here.
TEST_F(EngineAds, NoticesOfAnotherPlacementAreOnlyLogged) {
    Loaded();
    manager.OnEngineAdsAdLoaded("Banner_Android");
    manager.OnEngineAdsShowStart("Banner_Android");
    manager.OnEngineAdsShowClick("Banner_Android");
    manager.OnEngineAdsShowComplete("Banner_Android", EngineAdsShowCompletionState::Completed);
    EXPECT_EQ(Lines("Banner_Android"),
              (std::vector<std::string>{
                  "Vendor has loaded Banner_Android", "Vendor has started Banner_Android",
                  "Vendor has clicked Banner_Android", "Vendor has finished Banner_Android"}));
    EXPECT_TRUE(interstitial.seen.empty());
    EXPECT_TRUE(rewarded.seen.empty());
}

}  // namespace
