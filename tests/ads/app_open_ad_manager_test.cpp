/*
 * Drives AppOpenAdManager through frames, passing time and window notices while a scripted network
 * answers its loads and shows. Two questions run through the tests: whether the game has just
 * started or is coming back, and whether a wait of five seconds is still running. A return with an
 * ad at hand shows it, and a return without one requests an ad for a later return. The first
 * window notice is used up without effect, so tests send Background before the Foreground they
 * mean to check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "ads/hx_admob_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/time/time.h"
#include "foundation/singleton.h"
#include "tests/ads/ads_fixture.h"

namespace {

using namespace std::chrono_literals;
using adstest::AdKind;
using adstest::AdNotice;
using adstest::LoadOutcome;

class AppOpenAds : public adstest::AdsTest {
protected:
    AppOpenAds() {
        // A show opens at once and closes 1 second later, which leaves time to look at the state
        // in between. A test that needs another rhythm scripts its own.
        ads->ScriptShows(AdKind::AdMobAppOpen, {{AdNotice::Opened}, {AdNotice::Closed, 1.0f}});
        manager.adUnitId = "open-unit";
        manager.keyword = "game";
        manager.OnAdOpeningEvent.AddListener([this] { heard.push_back("opening"); });
        manager.OnAdClosedEvent.AddListener([this] { heard.push_back("closed"); });
    }
    static void Online(bool online) {
        engine::Device::SetInternetReachability(
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable);
    }
    // The window goes to the background and back, as the engine reports it.
    void Background() {
        runtime().GetSystem<engine::InputSystem>().Inject({engine::InputEventType::Minimized});
        Step();
    }
    void Foreground() {
        runtime().GetSystem<engine::InputSystem>().Inject({engine::InputEventType::Restored});
        Step();
    }
    size_t Requests() { return ads->Count("AdMob.LoadAppOpen"); }
    size_t Shows() { return ads->Count("AdMob.AppOpen.Show"); }

    // The member initialiser creates the manager before the constructor body sets its unit and
    // listeners. Its cold start comes with the test's first Step, so connectivity and flags can
    // still be set before that.
    AppOpenAdManager& manager = Make("AppOpen").AddComponent<AppOpenAdManager>();
    std::vector<std::string> heard;
};

TEST_F(AppOpenAds, AColdStartWithInternetShowsTheFirstAdOnceJustAfterItLoads) {
    Online(true);
    Step();
    EXPECT_EQ(ads->Count("AdMob.LoadAppOpen open-unit portrait game"), 1u) << "unit, orientation and keyword";
    EXPECT_FALSE(engine::Application::runInBackground()) << "the game pauses in the background";
    Step();
    ASSERT_TRUE(manager.IsAppOpenAdAvailable());
    // The two steps bracket the delay of 0.3 s: at 0.25 s the show is still pending, at 0.35 s it
    // has happened.
    StepSeconds(0.25f);
    EXPECT_EQ(Shows(), 0u);
    StepSeconds(0.1f);
    EXPECT_EQ(Shows(), 1u) << "0.3 s after the load";
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"opening"});
    // With the game's time stopped the close must still arrive, and closing must put the scale
    // back to 1.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(HasLine("App Open time1", engine::LogLevel::Error));
    EXPECT_EQ(Requests(), 2u) << "the next ad is requested on the close";
    StepSeconds(1.0f);
    EXPECT_TRUE(manager.IsAppOpenAdAvailable());
    EXPECT_EQ(Shows(), 1u) << "a later load is not shown when it comes";
}

TEST_F(AppOpenAds, AColdStartOfflineRequestsNothingAndALaterReturnAsksForTheNextReturn) {
    Step(3);
    EXPECT_EQ(Requests(), 0u);
    Background();
    EXPECT_FALSE(manager.FirstTimeforeground) << "the first notice is only noted";
    Online(true);
    // Background has used up the notice that is only noted, so this return is the first one acted
    // on.
    Foreground();
    EXPECT_EQ(Requests(), 1u) << "no ad to show: one is requested";
    StepSeconds(1.0f);
    EXPECT_EQ(Shows(), 0u) << "it waits for the next return";
    Background();
    EXPECT_EQ(Shows(), 0u) << "going to the background never shows";
    Foreground();
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(AppOpenAds, AReturnToTheMenuShowsNothingForFiveSeconds) {
    auto& singleton = Make("Singleton").AddComponent<Singleton>();
    Online(true);
    // Set before the first Step, because the manager decides there whether this is a cold start
    // that requests an ad.
    singleton.BackToMenu = true;
    Step();
    EXPECT_EQ(Requests(), 0u) << "not a cold start";
    Background();
    ASSERT_TRUE(singleton.BackToMenu) << "the first notice of the process is only noted";
    Foreground();
    EXPECT_FALSE(singleton.BackToMenu) << "the second notice takes the flag";
    EXPECT_TRUE(manager.DisplayDelay);
    EXPECT_EQ(Requests(), 0u);
    // With no ad held, this call requests one instead of showing, so an ad is ready while the
    // delay is still running.
    manager.ShowAppOpenAd();
    StepSeconds(1.0f);
    ASSERT_TRUE(manager.IsAppOpenAdAvailable());
    Background();
    Foreground();
    EXPECT_EQ(Shows(), 0u) << "held back within the 5 s";
    // About 1 s has passed since the return that started the delay, so 4 s more takes it to its
    // end at 5 s.
    StepSeconds(4.0f);
    EXPECT_FALSE(manager.DisplayDelay);
    Background();
    Foreground();
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(AppOpenAds, WithoutASingletonTheGameIsNotReturningToTheMenu) {
    ASSERT_FALSE(Singleton::Instance);
    Online(true);
    // Keeps the first loaded ad from showing by itself, so the show counted at the end can come
    // only from the return.
    manager.FirstTimeOpen = false;
    Step(2);
    EXPECT_EQ(Requests(), 1u) << "a cold start";
    Background();
    Foreground();
    EXPECT_EQ(Shows(), 1u) << "an ordinary return";
}

TEST_F(AppOpenAds, NoAdShowsWithinFiveSecondsAfterAnAdMobInterstitialClosed) {
    auto& adMob = Make("AdMob").AddComponent<HalvexSDK::Ads::HXAdmobManager>();
    adMob.SetAdManagerIdentifier("AdMob");
    // Rewarded videos do not load by themselves here, which leaves the interstitial as the ad that
    // matters on this manager.
    adMob.RewardedVideoAd().SetAdSettings(HalvexSDK::Ads::HXAdSettings({.autoLoad = false}));
    adMob.Initialize();
    Step(2);
    Background();
    manager.FirstTimeOpen = false;
    // The test never goes online, so the cold start requested nothing and the ad has to be asked
    // for by hand.
    manager.ShowAppOpenAd();
    StepSeconds(0.5f);
    ASSERT_TRUE(manager.IsAppOpenAdAvailable());
    adMob.ShowInterstitial();
    StepSeconds(1.0f);
    ASSERT_TRUE(HasLine("AdMob has closed interstitial video"));
    // The interstitial closed somewhere within the last 1 s step. Another 3 s leaves at most about
    // 4 s since the close, inside the lock; the later 2 s takes it past 5 s.
    StepSeconds(3.0f);
    Background();
    Foreground();
    EXPECT_EQ(Shows(), 0u) << "the lock holds for 5 s after the close";
    StepSeconds(2.0f);
    Background();
    Foreground();
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(AppOpenAds, AnAdOlderThanFourHoursIsNotShownAndANewOneIsRequested) {
    Online(true);
    manager.FirstTimeOpen = false;
    Step(2);
    ASSERT_TRUE(manager.IsAppOpenAdAvailable());
    Background();
    // The wall clock jumps without a frame being run, so the ad's age reaches the limit while
    // frame timers stand still.
    wallClock().Advance(4h);
    EXPECT_FALSE(manager.IsAppOpenAdAvailable()) << "expired";
    Foreground();
    EXPECT_EQ(Shows(), 0u);
    // The return finds an ad that is too old, treats it as none and requests another: one request
    // from the cold start, one from here.
    EXPECT_EQ(Requests(), 2u);
    Step();
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobAppOpen), 1u) << "the expired ad is released when replaced";
    Background();
    Foreground();
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(AppOpenAds, TwoShowsCanNotFollowWithinFiveSeconds) {
    // Closing after 0.2 s instead of 1 s brings the next ad in well within the wait, so the
    // refusal below cannot be put down to a missing ad.
    ads->ScriptShows(AdKind::AdMobAppOpen, {{AdNotice::Opened}, {AdNotice::Closed, 0.2f}});
    Online(true);
    Step(2);
    StepSeconds(0.4f);
    ASSERT_EQ(Shows(), 1u);
    StepSeconds(1.0f);
    ASSERT_TRUE(manager.IsAppOpenAdAvailable()) << "the next ad came on the close";
    manager.ShowAppOpenAd();
    EXPECT_EQ(Shows(), 1u);
    // The first show came about 0.3 s after the load. By the end of this step roughly 0.1 + 1 + 4
    // = 5.1 s have passed since then, just over the limit.
    StepSeconds(4.0f);
    manager.ShowAppOpenAd();
    EXPECT_EQ(Shows(), 2u);
}

TEST_F(AppOpenAds, AFailedLoadIsSilentAndWaitsForTheNextRequest) {
    ads->QueueLoads(AdKind::AdMobAppOpen, {LoadOutcome::Fail("no fill")});
    Online(true);
    // One failure is queued, and 5 s of frames would give a retry time to appear in the request
    // count.
    StepSeconds(5.0f);
    EXPECT_EQ(Requests(), 1u) << "no retry";
    EXPECT_FALSE(manager.IsAppOpenAdAvailable());
}

TEST_F(AppOpenAds, TheEditorOperationsCloseDestroyAndInspect) {
    Online(true);
    manager.FirstTimeOpen = false;
    Step(2);
    ASSERT_EQ(ads->LiveAds(AdKind::AdMobAppOpen), 1u);
    manager.DestroyAppOpenAd();
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobAppOpen), 0u);
    EXPECT_FALSE(manager.IsAppOpenAdAvailable());
    manager.OpenAdInspector();
    EXPECT_EQ(ads->Count("AdMob.OpenAdInspector"), 1u);
    engine::Time::SetTimeScale(0.0f);
    // No ad has been shown in this test, so OnClose restores the time scale without needing a show
    // before it.
    manager.OnClose();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
