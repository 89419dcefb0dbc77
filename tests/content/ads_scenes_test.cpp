/*
 * Runs the game's own scenes headless and checks when ads are loaded, shown, rewarded and closed.
 * SetUp puts a null display and scripted ad networks in place and registers the content; a test
 * then loads a scene, lets game time pass and compares the calls the networks recorded with the
 * lines in the log. Outcomes have to be queued and settings written before the scene loads,
 * because the first ad requests go out as it starts. The last test swaps in simulated networks
 * that show a placeholder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "ads/hx_ad_client.h"
#include "ads/hx_admob_manager.h"
#include "ads/hx_audience_network_manager.h"
#include "ads/hx_engine_ads_manager.h"
#include "content/scenes.h"
#include "engine/ads/ad_placeholder.h"
#include "engine/ads/simulated_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/render/display.h"
#include "foundation/singleton.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/player_controller.h"
#include "tests/support/headless.h"
#include "tests/support/scripted_ads.h"
#include "world/scene_controller.h"

namespace {

using HalvexSDK::Ads::HXAdClient;
using testsupport::AdKind;
using testsupport::LoadOutcome;

// The game's scenes on the scripted ad networks.
class AdsInScenes : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        ads = testsupport::ScriptedAds::Install();
        // These are static members, so a value left by one test would reach the next; they are set
        // here and again in TearDown.
        AppOpenAdManager::CanShowAppOpen = true;
        Zorv::Microbes::Control::PlayerController::deathCount = 0;
        content::RegisterAll();
    }
    void TearDown() override {
        UI::MainMenu::SceneController::sceneIsAlive = false;
        AppOpenAdManager::CanShowAppOpen = true;
        Zorv::Microbes::Control::PlayerController::deathCount = 0;
    }
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Step();
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    }
    // Copies the text of each log line that holds the fragment, in log order, so a test can count
    // repeats.
    std::vector<std::string> Lines(const std::string& fragment) {
        std::vector<std::string> found;
        for (const auto& line : log().lines())
            if (line.text.find(fragment) != std::string::npos) found.push_back(line.text);
        return found;
    }
    std::shared_ptr<testsupport::ScriptedAds> ads;
};

TEST_F(AdsInScenes, TheMainMenuHoldsTheAdsClientOverThreeNetworksTheSingletonAndAppOpenAds) {
    Load("MainMenu");
    Step();
    HXAdClient* client = HXAdClient::Instance();
    ASSERT_NE(client, nullptr);
    const auto& managers = client->AdManagers();
    ASSERT_EQ(managers.size(), 3u);
    // A dynamic_cast to the wrong type gives null, so one check on the three pointers proves the
    // order of the managers as well as their presence.
    auto* adMob = dynamic_cast<HalvexSDK::Ads::HXAdmobManager*>(managers[0].Get());
    auto* audience = dynamic_cast<HalvexSDK::Ads::HXAudienceNetworkManager*>(managers[1].Get());
    auto* engineAds = dynamic_cast<HalvexSDK::Ads::HXEngineAdsManager*>(managers[2].Get());
    ASSERT_TRUE(adMob && audience && engineAds) << "AdMob first, then Audience Network and the vendor";
    EXPECT_FALSE(adMob->testDeviceOn);
    EXPECT_FALSE(audience->testDevice);
    EXPECT_FALSE(engineAds->testMode);
    for (const auto& manager : managers)
        EXPECT_TRUE(manager->IsInitialized()) << manager->AdManagerIdentifier();
    EXPECT_NE(Singleton::Instance.Get(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<AppOpenAdManager>(), nullptr);
}

TEST_F(AdsInScenes, IdentifiersComeFromTheSettingsAndNoneAreBuiltIn) {
    Load("MainMenu");
    Step();
    for (const auto& manager : HXAdClient::Instance()->AdManagers()) {
        EXPECT_EQ(manager->AppID(), "") << manager->AdManagerIdentifier();
        EXPECT_EQ(manager->InterstitialAd().AdSettings().AdID(), "") << manager->AdManagerIdentifier();
        EXPECT_EQ(manager->RewardedVideoAd().AdSettings().AdID(), "") << manager->AdManagerIdentifier();
    }
    EXPECT_EQ(engine::FindObjectOfType<AppOpenAdManager>()->adUnitId, "");

    // The second half needs a fresh start: the display and the networks are installed again, and
    // the settings are written before the menu loads.
    Restart();
    engine::Display::UseNull({1280, 720});
    ads = testsupport::ScriptedAds::Install();
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Builds keys such as ads.admob.interstitial with the value admob-interstitial. As the value
    // names both network and ad type, an identifier that reached the wrong request would change a
    // count below.
    for (const char* network : {"admob", "audience", "engine"}) {
        const std::string prefix = std::string("ads.") + network + ".";
        engine::Config::Set(prefix + "app_id", std::string(network) + "-app");
        engine::Config::Set(prefix + "interstitial", std::string(network) + "-interstitial");
        engine::Config::Set(prefix + "rewarded", std::string(network) + "-rewarded");
    }
    engine::Config::Set("ads.app_open.unit", "open-unit");
    engine::Config::Set("ads.app_open.keyword", "microbes");
    Load("MainMenu");
    Step(2);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial admob-interstitial"), 2u) << "its own and the client's";
    EXPECT_EQ(ads->Count("Audience.Interstitial.Create audience-interstitial"), 1u);
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Create audience-rewarded"), 1u);
    EXPECT_EQ(ads->Count("EngineAds.Initialize engine-app"), 1u);
    EXPECT_EQ(ads->Count("EngineAds.Load engine-rewarded"), 1u);
    EXPECT_EQ(ads->Count("AdMob.LoadAppOpen open-unit portrait microbes"), 1u);
}

TEST_F(AdsInScenes, TheMainMenuButtonShowsARewardedVideoThatPays) {
    Load("MainMenu");
    StepSeconds(3.5f);
    ASSERT_TRUE(HXAdClient::Instance()->IsRewardedVideoLoaded());
    auto& input = runtime().GetSystem<engine::InputSystem>();
    // The button's place is a share of the 1280 by 720 display from SetUp: (1126.4, 648). Press
    // and release fall in separate steps, so a frame runs with the pointer down before it goes up.
    input.PointerDown(engine::kMousePointerId, {0.88f * 1280.0f, 0.9f * 720.0f});
    Step();
    input.PointerUp(engine::kMousePointerId, {0.88f * 1280.0f, 0.9f * 720.0f});
    Step();
    EXPECT_TRUE(log().Contains("Try show rewarded"));
    EXPECT_TRUE(log().Contains("AdMob + can show rewarded"));
    StepSeconds(1.1f);
    EXPECT_TRUE(log().Contains("AdMob has rewarded rewarded video"));
}

TEST_F(AdsInScenes, AMatchLoadsItsAdsRetriesAFailureShowsOneOnDeathAndPaysARewardBeforeTheClose) {
    // Queued before the scene loads, since both AdMob interstitial requests are made as it starts.
    // They use up the two failures, and the later retries succeed.
    ads->QueueLoads(AdKind::AdMobInterstitial, {LoadOutcome::Fail("no fill"), LoadOutcome::Fail("no fill")});
    Load("Play");
    Step();
    EXPECT_EQ(ads->Count("AdMob.Initialize"), 1u);
    EXPECT_EQ(ads->Count("Audience.Interstitial.LoadAd"), 1u);
    EXPECT_EQ(ads->Count("EngineAds.Initialize"), 1u);
    EXPECT_EQ(Lines("AdMob has failed to load interstitial video because: no fill").size(), 2u)
        << "the manager's first load and the client's second both failed";

    // After 2.8 s there are still the two first requests; 0.3 s later, at about 3.1 s, each has
    // been repeated, which makes 2 + 2 = 4. The two waits pin the retry delay from both sides.
    StepSeconds(2.8f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 2u);
    StepSeconds(0.3f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 4u) << "each failure reloaded after 3 s";
    StepSeconds(3.5f);
    HXAdClient* client = HXAdClient::Instance();
    ASSERT_TRUE(client->IsInterstitialLoaded());
    ASSERT_TRUE(client->IsRewardedVideoLoaded());

    std::vector<std::string> seen;
    auto& rewarded = client->RewardedVideoAd().AdEvents();
    rewarded.OnRewarded.AddListener([&seen] { seen.push_back("rewarded"); });
    rewarded.OnClosed.AddListener([&seen] { seen.push_back("closed"); });
    client->ShowRewardedVideo();
    StepSeconds(1.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "closed"})) << "the client hears the reward first";
    // The listeners refer to the local vector, while the client lives on through the restart
    // below, so they are taken off once the order has been checked.
    rewarded.OnRewarded.RemoveAllListeners();
    rewarded.OnClosed.RemoveAllListeners();

    engine::GameObject* player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    // The log and the call count are read with no step in between, so the interstitial must be
    // requested within the Damage call itself.
    player->GetComponent<Zorv::Microbes::Microbe>()->mainInjuring->Damage(1.0e6f);
    EXPECT_TRUE(log().Contains("AdMob + can show interstitial")) << "the death asks for an interstitial";
    EXPECT_EQ(ads->Count("AdMob.Interstitial.Show"), 1u);
    StepSeconds(1.1f);
    EXPECT_TRUE(log().Contains("AdMob has closed interstitial video"));

    StepSeconds(4.0f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play") << "the match started again";
    EXPECT_EQ(HXAdClient::Instance(), client) << "the first client lives on";
    EXPECT_EQ(engine::FindObjectsOfType<HalvexSDK::Ads::HXAdmobManager>().size(), 1u)
        << "the new scene's client went with its managers";
    EXPECT_EQ(ads->Count("AdMob.Initialize"), 1u);
}

TEST_F(AdsInScenes, InAWindowThePlayersDeathShowsThePlaceholderUntilThePlayerClosesIt) {
    engine::ads::SimulatedAdSettings quick;
    // Half a second of latency ends well inside the 1.0 s wait below, and the full fill rate keeps
    // chance out of the test.
    quick.latency = 0.5f;
    quick.fillRate = 1.0f;
    auto simulated = std::make_shared<engine::ads::SimulatedAds>(quick, false);
    engine::ads::AdNetworks::Use(simulated);
    Load("Play");
    StepSeconds(1.0f);
    ASSERT_TRUE(HXAdClient::Instance()->IsInterstitialLoaded());
    // A Ref rather than a raw pointer: it turns false once its microbe is destroyed, which is how
    // the test sees the reload below.
    engine::Ref<Zorv::Microbes::Microbe> player =
        engine::GameObject::Find("Player")->GetComponent<Zorv::Microbes::Microbe>();
    player->mainInjuring->Damage(1.0e6f);
    ASSERT_NE(simulated->placeholder(), nullptr) << "the interstitial covers the screen";
    StepSeconds(10.0f);
    EXPECT_FALSE(player) << "the match was loaded again";
    ASSERT_NE(simulated->placeholder(), nullptr) << "it waits for the player, across the match's restart";
    EXPECT_TRUE(simulated->placeholder()->completed());
    // Time alone completes the ad but does not close it: after 10 s the placeholder is still
    // there, so the test closes it by hand.
    simulated->placeholder()->Close();
    Step(2);
    EXPECT_EQ(simulated->placeholder(), nullptr);
    EXPECT_TRUE(log().Contains("AdMob has closed interstitial video"));
}

}  // namespace
