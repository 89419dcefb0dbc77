/*
 * Runs the AdMob manager against a scripted ad network and checks what it requests, logs and
 * raises as ads load, show, close or fail. Start() initialises the manager and attaches the
 * traces; answers and show notices scripted in ads arrive as the tests step time. Two rules link
 * the ad kinds: a rewarded load is put off while the interstitial is loading, and a show can
 * switch AppOpenAdManager::CanShowAppOpen off until 5 s after its close. Scripts and settings have
 * to be in place before the load or show they govern.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "ads/hx_admob_manager.h"
#include "engine/core/game_object.h"
#include "tests/ads/ads_fixture.h"

namespace {

using adstest::AdKind;
using adstest::AdNotice;
using adstest::LoadOutcome;
using engine::LogLevel;
using HalvexSDK::Ads::HXAdmobManager;
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXAdState;

class AdMob : public adstest::AdsTest {
protected:
    AdMob() {
        manager.SetAdManagerIdentifier("AdMob");
        manager.InterstitialAd().SetAdSettings(HXAdSettings({.androidID = "unit-i"}));
        manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.androidID = "unit-r"}));
        interstitial.Watch(manager.InterstitialAd().AdEvents());
    }
    void Start() {
        manager.Initialize();
        // Initialize() gives the slots new event sets, so the traces are attached after it. The
        // first answers come with a later step, so none is missed.
        interstitial.Watch(manager.InterstitialAd().AdEvents());
        rewarded.Watch(manager.RewardedVideoAd().AdEvents());
    }
    HXAdmobManager& manager = Make("AdMob").AddComponent<HXAdmobManager>();
    adstest::EventTrace interstitial;
    adstest::EventTrace rewarded;
};

TEST_F(AdMob, AnInterstitialLoadsShowsClosesAndReloads) {
    Start();
    EXPECT_EQ(ads->Count("AdMob.Initialize"), 1u);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial unit-i"), 1u) << "the slot's ad unit is requested";
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loading);
    Step();
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loaded);
    EXPECT_TRUE(manager.IsInterstitialLoaded());
    EXPECT_TRUE(HasLine("AdMob has loaded interstitial video with response: scripted response"));

    manager.ShowInterstitial();
    EXPECT_EQ(ads->Count("AdMob.Interstitial.Show"), 1u);
    // The lock is taken inside the ShowInterstitial() call, before the network reports the ad as
    // opened, so no app open ad can slip in between.
    EXPECT_FALSE(AppOpenAdManager::CanShowAppOpen);
    EXPECT_TRUE(HasLine("AppOpen ad handling False", LogLevel::Error));
    Step();
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Showing);
    EXPECT_TRUE(HasLine("AdMob has opened interstitial video"));
    StepSeconds(1.0f);
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty);
    EXPECT_TRUE(HasLine("AdMob has closed interstitial video"));
    EXPECT_EQ(CountLines("AppOpen ad handling False", LogLevel::Error), 2u) << "once on show, once on close";
    EXPECT_EQ(interstitial.seen, (std::vector<std::string>{"loaded", "showed", "closed"}));

    // The default reloadDelay of 3 s is bracketed: no new request at 2.9 s, a second one by 3.1 s.
    StepSeconds(2.9f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 1u);
    StepSeconds(0.2f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 2u) << "reloaded 3 s after the close";
}

TEST_F(AdMob, AppOpenAdsStayBlockedForFiveSecondsAfterAClose) {
    Start();
    Step();
    manager.ShowInterstitial();
    StepSeconds(1.0f);
    ASSERT_EQ(manager.InterstitialAd().State(), HXAdState::Empty) << "closed";
    StepSeconds(4.9f);
    EXPECT_FALSE(AppOpenAdManager::CanShowAppOpen);
    StepSeconds(0.2f);
    EXPECT_TRUE(AppOpenAdManager::CanShowAppOpen);
}

TEST_F(AdMob, AFailedLoadIsLoggedEmptiesTheSlotWithoutAnEventAndReloads) {
    // Two failures are queued, so the third request gets the network's default answer, a fill. The
    // requests go out at about 0, 3 and 6 s, which the two steps of 3.1 s take in.
    ads->QueueLoads(AdKind::AdMobInterstitial, {LoadOutcome::Fail("no fill"), LoadOutcome::Fail("no fill")});
    Start();
    Step();
    EXPECT_TRUE(HasLine("AdMob has failed to load interstitial video because: no fill"));
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty);
    EXPECT_TRUE(interstitial.seen.empty()) << "no slot event for a failed load";
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 2u);
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 3u) << "retried as long as failures go on";
    EXPECT_TRUE(manager.IsInterstitialLoaded());
}

TEST_F(AdMob, TheRewardedLoadIsPutOffWhileTheInterstitialLoads) {
    // The fill takes 4 s, while the rewarded load is tried at 0, 3 and 6 s. The first two tries
    // meet a loading interstitial; the third finds it loaded and sends the request.
    ads->QueueLoads(AdKind::AdMobInterstitial, {LoadOutcome::Fill(4.0f)});
    Start();
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded"), 0u) << "the interstitial is loading";
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded"), 0u) << "still loading: put off again";
    StepSeconds(3.0f);
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded unit-r"), 1u) << "tried again once the interstitial loaded";
    Step();
    EXPECT_TRUE(manager.IsRewardedVideoLoaded());
}

TEST_F(AdMob, FailingInterstitialsDoNotHoldTheRewardedVideoBack) {
    ads->QueueLoads(AdKind::AdMobInterstitial, {LoadOutcome::Fail("no fill"), LoadOutcome::Fail("no fill"),
                                                LoadOutcome::Fail("no fill"), LoadOutcome::Fail("no fill")});
    Start();
    // Only Loading holds the rewarded video back. Its retry is due 3 s after Start(), the
    // interstitial's 3 s after a failure that came a step later, so the retry finds the slot Empty
    // and goes through.
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded"), 1u);
    Step();
    EXPECT_TRUE(manager.IsRewardedVideoLoaded());
}

TEST_F(AdMob, ALateFailureLeavesAFilledSlotLoaded) {
    ads->QueueLoads(AdKind::AdMobInterstitial, {LoadOutcome::Fill(), LoadOutcome::Fail("late", 1.0f)});
    Start();
    manager.LoadInterstitial();
    Step();
    ASSERT_TRUE(manager.IsInterstitialLoaded());
    StepSeconds(1.1f);
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loaded) << "a second request's failure";
    EXPECT_TRUE(manager.IsInterstitialLoaded());
}

TEST_F(AdMob, ARewardedVideoRewardsBeforeItClosesAndBlocksAppOpenAds) {
    // With autoLoad off the interstitial stays Empty, so the rewarded load goes out during Start()
    // instead of being put off by 3 s.
    manager.InterstitialAd().SetAdSettings(HXAdSettings({.autoLoad = false}));
    Start();
    Step();
    ASSERT_TRUE(manager.IsRewardedVideoLoaded());
    EXPECT_TRUE(HasLine("AdMob has loaded rewarded video with response: scripted response"));
    manager.ShowRewardedVideo();
    Step();
    EXPECT_TRUE(HasLine("AdMob has opened rewarded video"));
    EXPECT_TRUE(AppOpenAdManager::CanShowAppOpen) << "opening alone does not take the lock";
    StepSeconds(1.0f);
    EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"loaded", "showed", "rewarded", "closed"}));
    EXPECT_TRUE(HasLine("AdMob has rewarded rewarded video"));
    EXPECT_TRUE(HasLine("AdMob has closed rewarded video"));
    EXPECT_EQ(CountLines("AppOpen ad handling False", LogLevel::Error), 2u)
        << "on the reward and after the close";
    EXPECT_FALSE(AppOpenAdManager::CanShowAppOpen);
    StepSeconds(5.1f);
    EXPECT_TRUE(AppOpenAdManager::CanShowAppOpen);
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded"), 2u) << "reloaded after the close";
}

TEST_F(AdMob, AFailedShowEmptiesTheSlotAndReloads) {
    ads->ScriptShows(AdKind::AdMobInterstitial, {{AdNotice::FailedToShow, 0.0f, "busy"}});
    ads->ScriptShows(AdKind::AdMobRewarded, {{AdNotice::FailedToShow, 0.0f, "gone"}});
    Start();
    StepSeconds(3.2f);
    ASSERT_TRUE(manager.IsInterstitialLoaded() && manager.IsRewardedVideoLoaded());
    manager.ShowInterstitial();
    manager.ShowRewardedVideo();
    Step();
    EXPECT_TRUE(HasLine("AdMob has failed to open interstitial video: busy"));
    EXPECT_TRUE(HasLine("AdMob has failed to open rewarded video: gone"));
    EXPECT_EQ(interstitial.seen.back(), "load failed");
    EXPECT_EQ(rewarded.seen.back(), "load failed");
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty);
    // Both reloads fall due together, 3 s after the failed shows. The interstitial goes first and
    // is Loading again, so the rewarded load is put off by another 3 s and comes at about 6 s.
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("AdMob.LoadInterstitial"), 2u);
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded"), 1u)
        << "the interstitial reloads first, so the rewarded waits";
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("AdMob.LoadRewarded"), 2u);
}

TEST_F(AdMob, AnAdThatCanNotShowIsNotReadyAndIsNotShown) {
    Start();
    Step();
    // The slot state records that an ad came; whether that ad can still be shown is a separate
    // question, so the two can disagree. ShowInterstitial() heeds both and, when it shows nothing,
    // leaves the app open lock alone.
    ads->SetCanShow(AdKind::AdMobInterstitial, false);
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loaded);
    EXPECT_FALSE(manager.IsInterstitialLoaded());
    manager.ShowInterstitial();
    EXPECT_EQ(ads->Count("AdMob.Interstitial.Show"), 0u);
    EXPECT_TRUE(AppOpenAdManager::CanShowAppOpen);
}

TEST_F(AdMob, AReplacedAdIsReleasedButTheOneOnScreenStaysUntilItCloses) {
    manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.autoLoad = false}));
    Start();
    manager.LoadInterstitial();
    Step();
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobInterstitial), 1u) << "the first of two answers is released";
    // The close comes 2 s into the show, which leaves time for a successor to load while the first
    // ad is on screen. The shown ad has to outlive that load, as its close notice is still to
    // come.
    ads->ScriptShows(AdKind::AdMobInterstitial, {{AdNotice::Opened}, {AdNotice::Closed, 2.0f}});
    manager.ShowInterstitial();
    manager.LoadInterstitial();
    Step();
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobInterstitial), 2u) << "the ad on screen and its successor";
    StepSeconds(2.0f);
    EXPECT_TRUE(HasLine("AdMob has closed interstitial video")) << "the close still comes";
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobInterstitial), 1u) << "closed, the ad is let go";
}

TEST_F(AdMob, ARewardedLoadFirstForgetsTheRewardedVideoItHeld) {
    manager.InterstitialAd().SetAdSettings(HXAdSettings({.autoLoad = false}));
    Start();
    Step();
    ASSERT_EQ(ads->LiveAds(AdKind::AdMobRewarded), 1u);
    // The answer is a second away, so the checks below fall between request and answer: the old ad
    // is gone though no new one has come.
    ads->QueueLoads(AdKind::AdMobRewarded, {LoadOutcome::Fill(1.0f)});
    manager.LoadRewardedVideo();
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobRewarded), 0u);
    EXPECT_FALSE(manager.IsRewardedVideoLoaded());
}

TEST_F(AdMob, NoAnswerReachesAManagerThatIsGone) {
    ads->QueueLoads(AdKind::AdMobInterstitial, {LoadOutcome::Fill(0.5f)});
    Start();
    // The fill is due at 0.5 s, after the manager is destroyed here. The manager reference must
    // not be used from this point, so the checks read the log and the network instead.
    engine::Destroy(manager.gameObject());
    StepSeconds(1.0f);
    EXPECT_FALSE(log().Contains("has loaded"));
    EXPECT_EQ(ads->LiveAds(AdKind::AdMobInterstitial), 0u);
}

TEST_F(AdMob, BannersHoldALoadStateOnly) {
    Start();
    EXPECT_EQ(manager.BannerAd().State(), HXAdState::Loading);
    StepSeconds(5.0f);
    EXPECT_FALSE(manager.IsBannerLoaded());
    EXPECT_EQ(ads->Count("AdMob.LoadBanner"), 0u) << "no banner is requested of the network";
}

}  // namespace
