/*
 * Drives the simulated ad networks through their client interfaces and checks the load, show,
 * close and reward notices on a headless engine. A typical test installs a back end with short
 * timings, loads an ad through AdNetworks, steps past the latency and shows it; notices then
 * arrive on later steps and are gathered in order as strings. Callbacks are bound to an owner
 * object and fall silent when it is destroyed. The back end's placeholder stands for the ad on
 * screen and is null when there is none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/ad_placeholder.h"
#include "engine/ads/simulated_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/render/display.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless.h"

namespace {

using namespace engine::ads;

// The latency of 1 s is why the loads below step 1.1 s before they look for an ad. Each format has
// its own length, so a test can stop just short of its end or run past it. A fill rate of 1
// answers every load with an ad, 0 answers none.
SimulatedAdSettings Quick(float fillRate = 1.0f) {
    SimulatedAdSettings s;
    s.latency = 1.0f;
    s.fillRate = fillRate;
    s.interstitialSeconds = 2.0f;
    s.rewardedSeconds = 3.0f;
    s.appOpenSeconds = 1.0f;
    return s;
}

class SimulatedAdsTest : public testsupport::HeadlessTest {
protected:
    // Keeps a handle to the back end it hands to the networks, so that a test can reach the
    // placeholder. With autoPlay false the ad stays up after its countdown until Close() is
    // called.
    void Use(SimulatedAdSettings settings, bool autoPlay = true) {
        backend = std::make_shared<SimulatedAds>(settings, autoPlay);
        AdNetworks::Use(backend);
    }
    template <class Ad>
    AdMobLoaded<Ad> Keep(std::shared_ptr<Ad>& ad, std::optional<AdError>& error) {
        // Both locals are captured by reference and must outlive the answer. Callers therefore
        // step past the latency before they return, or destroy the owner so that the answer is
        // dropped.
        return {owner, [&ad, &error](std::shared_ptr<Ad> loaded, std::optional<AdError> e) {
                    ad = std::move(loaded);
                    error = std::move(e);
                }};
    }
    // Has to run before the step that delivers a notice; one that went out earlier is not
    // recorded. All three kinds go into one list, which keeps their order.
    void Note(engine::ads::AdMobFullScreenAd& ad) {
        ad.OnOpened = {owner, [this] { notices.push_back("opened"); }};
        ad.OnClosed = {owner, [this] { notices.push_back("closed"); }};
        ad.OnFailedToShow = {owner, [this](AdError e) { notices.push_back("failed: " + e.message); }};
    }
    // Returns null when the load was not filled, and the error is then discarded. A caller whose
    // settings promise an ad still has to check the pointer before using it.
    std::shared_ptr<AdMobInterstitialAd> LoadInterstitial() {
        std::shared_ptr<AdMobInterstitialAd> ad;
        std::optional<AdError> error;
        AdNetworks::AdMob().LoadInterstitial("", {}, Keep(ad, error));
        StepSeconds(1.1f);
        return ad;
    }

    // The object belongs to the engine, not to the fixture. Once a test destroys it, this
    // reference must not be used again.
    engine::GameObject& owner = Make("Manager");
    std::shared_ptr<SimulatedAds> backend;
    std::vector<std::string> notices;
};

TEST_F(SimulatedAdsTest, WithoutABackEndPutInPlaceTheSimulatedNetworksServe) {
    // The cast works on a pointer, so a different back end gives null and a failed check rather
    // than an exception.
    EXPECT_NE(dynamic_cast<SimulatedAds*>(&AdNetworks::Current()), nullptr);
}

TEST_F(SimulatedAdsTest, ALoadIsAnsweredAfterTheLatencyOnUnscaledTime) {
    Use(Quick());
    engine::Time::SetTimeScale(0.0f);
    std::shared_ptr<AdMobInterstitialAd> ad;
    std::optional<AdError> error;
    AdNetworks::AdMob().LoadInterstitial("", {}, Keep(ad, error));
    StepSeconds(0.9f);
    EXPECT_EQ(ad, nullptr);
    StepSeconds(0.2f);
    ASSERT_NE(ad, nullptr) << "game time stood still; the answer did not wait for it";
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_NE(ad->GetResponseInfo().find("simulated"), std::string::npos);
}

TEST_F(SimulatedAdsTest, TheFillRateDecidesWhichLoadsGetAnAd) {
    for (float rate : {0.0f, 1.0f}) {
        Use(Quick(rate));
        std::shared_ptr<AdMobRewardedAd> ad;
        std::optional<AdError> error;
        AdNetworks::AdMob().LoadRewarded("", {}, Keep(ad, error));
        StepSeconds(1.1f);
        EXPECT_EQ(ad != nullptr, rate == 1.0f) << rate;
        // An answer carries either an ad or an error: at rate 1 the message is empty because there
        // is no error at all.
        EXPECT_EQ(error ? error->message : "", rate == 0.0f ? "No fill" : "") << rate;
    }
    Use(Quick(0.5f));
    int filled = 0;
    for (int i = 0; i < 40; ++i) {
        std::shared_ptr<AdMobInterstitialAd> ad = LoadInterstitial();
        filled += ad != nullptr;
    }
    // Half of 40 loads is 20, and the bounds admit 11 to 29. That tells a rate of one half from
    // all and from nothing without depending on which loads were filled.
    EXPECT_GT(filled, 10);
    EXPECT_LT(filled, 30);
}

TEST_F(SimulatedAdsTest, AShownAdCoversTheScreenUntilItsCountdownEndsThenCloses) {
    Use(Quick());
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    Note(*ad);
    ad->Show();
    ASSERT_NE(backend->placeholder(), nullptr);
    EXPECT_TRUE(notices.empty()) << "notices come on a later frame";
    // Showing uses the ad up at once, while its opened notice is still waiting for a later frame.
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    Step();
    EXPECT_EQ(notices, std::vector<std::string>{"opened"});
    engine::Time::SetTimeScale(0.0f);
    // About 1.9 s of the 2 s countdown are over here, so the cover still stands. The next 0.2 s
    // end it although game time is frozen, and the extra step lets the closed notice go out.
    StepSeconds(1.9f);
    EXPECT_NE(backend->placeholder(), nullptr);
    StepSeconds(0.2f);
    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(backend->placeholder(), nullptr);
}

TEST_F(SimulatedAdsTest, OneAdAtATimeAndNoAdTwice) {
    Use(Quick());
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    ASSERT_TRUE(first && second);
    // Only the second ad is noted for now, so its refusal is the one entry and the first ad's
    // opened notice does not mix in.
    Note(*second);
    first->Show();
    second->Show();
    Step();
    EXPECT_EQ(notices, std::vector<std::string>{"failed: Another ad is on screen"});
    // 2.5 s outlast the 2 s countdown and leave the screen free. The next Show can then fail only
    // because the ad was used, not because another one is in the way.
    StepSeconds(2.5f);
    ASSERT_EQ(backend->placeholder(), nullptr);
    notices.clear();
    Note(*first);
    first->Show();
    Step();
    EXPECT_EQ(notices, std::vector<std::string>{"failed: The ad was shown already"});
    EXPECT_EQ(backend->placeholder(), nullptr);
}

TEST_F(SimulatedAdsTest, ARewardedVideoPaysWhenWatchedToTheEndAndIsSkippedWhenClosedBefore) {
    // Autoplay is off, so the moment of Close() decides between a reward and a skip.
    Use(Quick(), false);
    for (bool watched : {true, false}) {
        notices.clear();
        std::shared_ptr<AdMobRewardedAd> ad;
        std::optional<AdError> error;
        AdNetworks::AdMob().LoadRewarded("", {}, Keep(ad, error));
        StepSeconds(1.1f);
        ASSERT_NE(ad, nullptr);
        Note(*ad);
        ad->Show({owner, [this](AdMobReward reward) { notices.push_back("reward " + reward.type); }});
        // The rewarded ad lasts 3 s: after 3.5 s it has been watched to its end, after 1 s it has
        // not. The placeholder must be there in both cases, since no countdown takes it down here.
        StepSeconds(watched ? 3.5f : 1.0f);
        ASSERT_NE(backend->placeholder(), nullptr) << "in a window the player closes it";
        backend->placeholder()->Close();
        Step();
        // The reward comes before the closed notice, so a handler of the close can already tell
        // whether the player earned it.
        const std::vector<std::string> expected =
            watched ? std::vector<std::string>{"opened", "reward Reward", "closed"}
                    : std::vector<std::string>{"opened", "closed"};
        EXPECT_EQ(notices, expected) << (watched ? "watched" : "skipped");
    }
}

TEST_F(SimulatedAdsTest, NoticesForAReleasedAdOrAGoneOwnerAreDropped) {
    Use(Quick());
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    Note(*ad);
    ad->Show();
    // Drops the test's only handle while the ad is on screen. The 3 s that follow cover the whole
    // 2 s countdown, yet neither the opened nor the closed notice may arrive.
    ad.reset();
    StepSeconds(3.0f);
    EXPECT_TRUE(notices.empty());

    std::shared_ptr<AdMobInterstitialAd> late;
    std::optional<AdError> error;
    AdNetworks::AdMob().LoadInterstitial("", {}, Keep(late, error));
    // The owner goes while the load is still in flight, before the 1 s latency is over, so the
    // callback that would fill the local is not run.
    engine::Destroy(owner);
    StepSeconds(1.5f);
    EXPECT_EQ(late, nullptr) << "the answer found its owner gone";
}

// Empties the scene registry after each test, so the scenes registered here do not carry over into
// later ones.
class SimulatedAdsScenes : public SimulatedAdsTest {
protected:
    void TearDown() override { engine::SceneManager::ClearRegistry(); }
};

TEST_F(SimulatedAdsScenes, ThePlaceholderTakesEveryPointerAndOutlivesSceneLoads) {
    // A fixed size of 1280 by 720 gives the pointer positions below a known place on screen.
    engine::Display::UseNull({1280, 720});
    // The owner has to survive the scene load: the notices attached later are bound to it and
    // would be dropped with it.
    engine::DontDestroyOnLoad(owner);
    engine::SceneManager::Register(0, "Under", [](engine::Scene&) {});
    engine::SceneManager::Register(1, "Next", [](engine::Scene&) {});
    Use(Quick(), false);
    auto& canvas = Make("Game UI").AddComponent<engine::Canvas>();
    engine::GameObject& object = Make("Button", &canvas.transform());
    object.AddComponent<engine::Image>();
    // Anchors from (0, 0) to (1, 1) stretch the button over its canvas, so the click at (300, 300)
    // lands on it.
    engine::RectTransform::Of(object).SetAnchors({0, 0}, {1, 1});
    int clicks = 0;
    object.AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    // Press and release each get a step of their own, so the input is handled as two events on
    // separate frames.
    auto click = [this](engine::Vector2 at) {
        auto& input = runtime().GetSystem<engine::InputSystem>();
        input.PointerDown(engine::kMousePointerId, at);
        Step();
        input.PointerUp(engine::kMousePointerId, at);
        Step();
    };
    // This click is the control: without it, an unchanged count under the ad could also mean that
    // the button never worked.
    click({300, 300});
    ASSERT_EQ(clicks, 1) << "the game's button answers without an ad";
    ad->Show();
    Step();
    click({300, 300});
    EXPECT_EQ(clicks, 1) << "the ad takes the pointer";

    engine::SceneManager::LoadScene(1);
    Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
    ASSERT_NE(backend->placeholder(), nullptr) << "the ad survives the scene load";
    // The close button sits at the top right.
    Note(*ad);
    // 0.94 * 1280 is 1203.2 and 0.9 * 720 is 648, with y growing upwards. The notices were
    // attached only after the ad had opened, so the close is the one entry recorded.
    click({0.94f * 1280.0f, 0.9f * 720.0f});
    Step();
    EXPECT_EQ(backend->placeholder(), nullptr);
    EXPECT_EQ(notices, std::vector<std::string>{"closed"});
}

TEST_F(SimulatedAdsTest, AudienceNetworkAdsLoadShowOnceAndCloseWithTheRewardAfterTheCloseNotice) {
    Use(Quick());
    auto& audience = AdNetworks::Audience();
    auto interstitial = audience.CreateInterstitial("");
    interstitial->Register(owner);
    interstitial->DidLoad = {owner, [this] { notices.push_back("loaded"); }};
    interstitial->DidClose = {owner, [this] { notices.push_back("closed"); }};
    // Show answers through its return value: false before the load, true once the ad is there, and
    // false again after it has been used.
    EXPECT_FALSE(interstitial->Show()) << "not loaded yet";
    interstitial->LoadAd();
    StepSeconds(1.1f);
    EXPECT_TRUE(interstitial->Show());
    EXPECT_FALSE(interstitial->Show()) << "once";
    StepSeconds(2.5f);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded", "closed"}));

    notices.clear();
    auto rewarded = audience.CreateRewardedVideo("", {"Money", "Player"});
    rewarded->Register(owner);
    rewarded->WillClose = {owner, [this] { notices.push_back("will close"); }};
    rewarded->DidSucceed = {owner, [this] { notices.push_back("succeeded"); }};
    rewarded->LoadAd();
    StepSeconds(1.1f);
    ASSERT_TRUE(rewarded->Show());
    // 3.5 s run past the 3 s video, which closes by itself under autoplay. Success is told after
    // the close here, unlike the AdMob reward above, so a handler of WillClose cannot yet know
    // whether the video paid.
    StepSeconds(3.5f);
    EXPECT_EQ(notices, (std::vector<std::string>{"will close", "succeeded"}));
    rewarded->Dispose();
    EXPECT_FALSE(rewarded->Show()) << "a disposed ad neither loads nor shows";
}

TEST_F(SimulatedAdsTest, AudienceNetworkNoticesStopWithTheRegisteredObject) {
    Use(Quick());
    auto& holder = Make("Holder");
    auto ad = AdNetworks::Audience().CreateInterstitial("");
    // The registered holder and the callback's owner are different objects. The owner lives on, so
    // only the loss of the holder can explain the silence.
    ad->Register(holder);
    ad->DidLoad = {owner, [this] { notices.push_back("loaded"); }};
    ad->LoadAd();
    engine::Destroy(holder);
    StepSeconds(1.5f);
    EXPECT_TRUE(notices.empty());
}

// Records what the vendor's network tells it.
class VendorListener : public engine::Component,
                       public EngineAdsInitializationListener,
                       public EngineAdsLoadListener,
                       public EngineAdsShowListener {
public:
    // One list serves all three listener roles and so keeps the order of notices across them,
    // which is what the test compares.
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("initialized"); }
    void OnInitializationFailed(EngineAdsInitializationError, const std::string&) override {
        heard.push_back("init failed");
    }
    void OnEngineAdsAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnEngineAdsFailedToLoad(const std::string& p, EngineAdsLoadError e, const std::string&) override {
        heard.push_back("load failed " + p + " " + std::string(ToString(e)));
    }
    void OnEngineAdsShowFailure(const std::string& p, EngineAdsShowError e, const std::string&) override {
        heard.push_back("show failed " + p + " " + std::string(ToString(e)));
    }
    void OnEngineAdsShowStart(const std::string& p) override { heard.push_back("started " + p); }
    void OnEngineAdsShowClick(const std::string& p) override { heard.push_back("clicked " + p); }
    void OnEngineAdsShowComplete(const std::string& p, EngineAdsShowCompletionState s) override {
        // The state goes in as a plain number, so the expected strings depend on the values of the
        // enumeration.
        heard.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
    }
};

TEST_F(SimulatedAdsTest, TheVendorsNetworkServesPlacementsOnceStarted) {
    Use(Quick(), false);
    auto& listener = owner.AddComponent<VendorListener>();
    auto& vendor = AdNetworks::EngineAds();
    // A load before Initialize is refused with an Initialization error. The step delivers that
    // refusal before the network starts, which puts it first in the list.
    vendor.Load("video", listener);
    Step();
    vendor.Initialize("", false, listener);
    StepSeconds(1.1f);
    EXPECT_TRUE(vendor.isInitialized());
    // Nothing has been loaded since the start, so this show fails with NotReady. The failure does
    // not disturb the load that follows it.
    vendor.Show("video", listener);
    vendor.Load("video", listener);
    StepSeconds(1.1f);
    vendor.Show("video", listener);
    Step();
    // Closed one step after the show, well short of its countdown, the ad completes with state 0.
    // The second round waits 2.5 s before closing and completes with state 1.
    backend->placeholder()->Close();
    Step();
    vendor.Load("video", listener);
    StepSeconds(1.1f);
    vendor.Show("video", listener);
    StepSeconds(2.5f);
    backend->placeholder()->Close();
    Step();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"load failed video Initialization", "initialized",
                                                        "show failed video NotReady", "loaded video",
                                                        "started video", "complete video 0", "loaded video",
                                                        "started video", "complete video 1"}));
}

TEST_F(SimulatedAdsTest, SettingsComeFromTheConfigurationAndBadOnesAreReported) {
    engine::Config::Set("ads.simulated.latency", "0.25");
    engine::Config::Set("ads.simulated.fill_rate", "1.5");
    // A length of -3 is negative and a fill rate of 1.5 lies above 1, so both fall back to their
    // defaults while the valid latency is taken over. The checks read the defaults from a fresh
    // settings object and so hold if those change.
    engine::Config::Set("ads.simulated.rewarded_seconds", "-3");
    const SimulatedAdSettings settings = SimulatedAdSettings::FromConfig();
    EXPECT_FLOAT_EQ(settings.latency, 0.25f);
    EXPECT_FLOAT_EQ(settings.fillRate, SimulatedAdSettings{}.fillRate);
    EXPECT_FLOAT_EQ(settings.rewardedSeconds, SimulatedAdSettings{}.rewardedSeconds);
    EXPECT_TRUE(log().Contains("Setting ads.simulated.fill_rate = 1.5 is out of range (0 to 1)"));
}

}  // namespace
