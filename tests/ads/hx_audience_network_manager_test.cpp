/*
 * Runs the Audience Network manager against the scripted ad network, with most attention to how a
 * rewarded video ends. Start() leaves both slots loaded, ShowRewardedWith() plays a show up to its
 * close notice, and the tests step on to a reward, a refusal or neither. The notice alone does not
 * raise Closed: a reward result within 5 s does so at once, otherwise a timer does. Closed empties
 * the slot and leads to a reload 3 s later. Script times count from the show, so a check's moment
 * is the helper's 1 s plus the steps after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/hx_audience_network_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "tests/ads/ads_fixture.h"

namespace {

using adstest::AdKind;
using adstest::AdNotice;
using adstest::LoadOutcome;
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXAdState;
using HalvexSDK::Ads::HXAudienceNetworkManager;

class AudienceNetwork : public adstest::AdsTest {
protected:
    AudienceNetwork() {
        manager.SetAdManagerIdentifier("AN");
        manager.InterstitialAd().SetAdSettings(HXAdSettings({.androidID = "place-i"}));
        manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.androidID = "place-r"}));
    }
    void Start() {
        manager.Initialize();
        interstitial.Watch(manager.InterstitialAd().AdEvents());
        rewarded.Watch(manager.RewardedVideoAd().AdEvents());
        Step();
        ASSERT_TRUE(manager.IsInterstitialLoaded());
        ASSERT_TRUE(manager.IsRewardedVideoLoaded());
    }
    // A rewarded video whose close is announced 1 s into the show.
    void ShowRewardedWith(std::vector<testsupport::ShowStep> steps) {
        ads->ScriptShows(AdKind::AudienceRewarded, std::move(steps));
        manager.ShowRewardedVideo();
        ASSERT_TRUE(HasLine("AN has showed rewardedVideo"));
        StepSeconds(1.0f);
        ASSERT_TRUE(HasLine("AN has closed rewardedVideo"));
        // The trace is emptied after the close notice, so later checks see just the events that
        // follow it, without loaded and showed.
        rewarded.seen.clear();
    }
    HXAudienceNetworkManager& manager = Make("Audience").AddComponent<HXAudienceNetworkManager>();
    adstest::EventTrace interstitial;
    adstest::EventTrace rewarded;
};

TEST_F(AudienceNetwork, AnInterstitialLoadsShowsClosesAndReloads) {
    Start();
    EXPECT_EQ(ads->Count("Audience.Initialize"), 1u);
    EXPECT_EQ(ads->Count("Audience.Interstitial.Create place-i"), 1u);
    EXPECT_EQ(ads->Count("Audience.Interstitial.Register Audience"), 1u) << "tied to the manager's object";
    EXPECT_TRUE(HasLine("AN has loaded interstitial"));
    manager.ShowInterstitial();
    EXPECT_EQ(interstitial.seen, (std::vector<std::string>{"loaded", "showed"}))
        << "Showed comes before the show";
    EXPECT_TRUE(HasLine("AN has showed interstitial"));
    StepSeconds(1.0f);
    EXPECT_TRUE(HasLine("AN has closed interstitial"));
    EXPECT_EQ(ads->Count("Audience.Interstitial.Dispose"), 1u);
    EXPECT_EQ(interstitial.seen.back(), "closed");
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty);
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("Audience.Interstitial.Create"), 2u) << "reloaded after the close";
    EXPECT_EQ(ads->LiveAds(AdKind::AudienceInterstitial), 2u) << "the one shown stays until the next show";
    Step();
    manager.ShowInterstitial();
    EXPECT_EQ(ads->LiveAds(AdKind::AudienceInterstitial), 1u);
}

TEST_F(AudienceNetwork, AFailedLoadKeepsTheSlotLoadingAndReloads) {
    ads->QueueLoads(AdKind::AudienceInterstitial, {LoadOutcome::Fail("no fill")});
    ads->QueueLoads(AdKind::AudienceRewarded, {LoadOutcome::Fail("timeout")});
    manager.Initialize();
    Step();
    EXPECT_TRUE(HasLine("AN failed to load interstitial because: no fill"));
    EXPECT_TRUE(HasLine("AN failed to load rewardedVideo because: timeout"));
    // A failed load does not empty the slot, unlike with AdMob. The reload still goes ahead, since
    // Loading does not stop it.
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loading);
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Create place-r Money Player"), 1u)
        << "the rewarded video does not wait for the interstitial";
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("Audience.Interstitial.Create"), 2u);
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Create"), 2u);
    EXPECT_EQ(ads->LiveAds(AdKind::AudienceInterstitial), 1u) << "the replaced object is released";
}

TEST_F(AudienceNetwork, ARefusedInterstitialShowIsClosedAtOnce) {
    Start();
    ads->SetCanShow(AdKind::AudienceInterstitial, false);
    // No step is needed: Showed is raised before the show is tried, and the refusal raises Closed
    // within the same call, so listeners still get a matched pair.
    manager.ShowInterstitial();
    EXPECT_EQ(interstitial.seen, (std::vector<std::string>{"loaded", "showed", "closed"}));
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Empty);
    EXPECT_FALSE(HasLine("AN has showed interstitial"));
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("Audience.Interstitial.Create"), 2u) << "and reloaded";
}

TEST_F(AudienceNetwork, ARewardSoonAfterTheCloseNoticeRewardsThenClosesAtThatMoment) {
    Start();
    ShowRewardedWith({{AdNotice::WillClose, 1.0f}, {AdNotice::Succeeded, 3.0f}});
    StepSeconds(1.9f);
    EXPECT_TRUE(rewarded.seen.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_TRUE(HasLine("AN has completed rewardedVideo"));
    // This goes past 6 s into the show, when the timed close would have come. The reload falls in
    // the same span and can add a loaded event, so the closes are counted instead of comparing the
    // whole trace.
    StepSeconds(5.0f);
    EXPECT_EQ(std::count(rewarded.seen.begin(), rewarded.seen.end(), "closed"), 1)
        << "the 5 s close was called off";
}

TEST_F(AudienceNetwork, WithoutARewardTheCloseFollowsFiveSecondsAfterTheCloseNotice) {
    Start();
    ShowRewardedWith({{AdNotice::WillClose, 1.0f}});
    // The notice came at 1 s, so the timed close is due at 6 s: the checks stand at 5.9 s and 6.1
    // s.
    StepSeconds(4.9f);
    EXPECT_TRUE(rewarded.seen.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(rewarded.seen, std::vector<std::string>{"closed"});
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Dispose"), 1u);
}

TEST_F(AudienceNetwork, ALateRewardStillPaysAndClosesASecondTimeWithoutDisposingTheNextVideo) {
    Start();
    // On the show's own clock the timed close comes at 6 s, the reload at 9 s, the late reward at
    // 10 s and the last reload at 13 s. The reward is thus paid while the next video is already
    // loaded, and its close empties that slot as well.
    ShowRewardedWith({{AdNotice::WillClose, 1.0f}, {AdNotice::Succeeded, 10.0f}});
    StepSeconds(5.1f);
    EXPECT_EQ(rewarded.seen, std::vector<std::string>{"closed"});
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Create"), 2u) << "reloaded 3 s after the close";
    StepSeconds(1.0f);
    EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"closed", "loaded", "rewarded", "closed"}));
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Dispose"), 1u) << "the second close disposes nothing";
    StepSeconds(3.1f);
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Create"), 3u) << "the emptied slot loads again";
    EXPECT_TRUE(manager.IsRewardedVideoLoaded());
}

TEST_F(AudienceNetwork, ARefusedRewardClosesAtOnce) {
    Start();
    ShowRewardedWith({{AdNotice::WillClose, 1.0f}, {AdNotice::RewardFailed, 1.5f}});
    StepSeconds(0.6f);
    EXPECT_TRUE(HasLine("AN has failed rewardedVideo"));
    EXPECT_EQ(rewarded.seen, std::vector<std::string>{"closed"});

    rewarded.seen.clear();
    // The reload is due 3 s after the close at 1.5 s, so at 4.5 s; this step reaches 4.7 s, and a
    // fresh video is loaded before the network is told to refuse it.
    StepSeconds(3.1f);
    ads->SetCanShow(AdKind::AudienceRewarded, false);
    manager.ShowRewardedVideo();
    Step();
    EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"loaded", "showed", "closed"}))
        << "a video that could not show fails through its reward";
}

TEST_F(AudienceNetwork, TestDevicesServeTheTestPlacementAndRegisterThisDevice) {
    // These have to be set before Initialize(), which registers the devices and creates the ads.
    // The first four calls must match in order, so registration comes before an ad is created;
    // testPlacement then stands in for both place-i and place-r.
    manager.testDevice = true;
    manager.testPlacement = "TEST_PLACEMENT";
    manager.firstTestDeviceId = "device-a";
    manager.secondTestDeviceId = "device-b";
    manager.Initialize();
    const std::vector<std::string> expected = {
        "Audience.Initialize", "Audience.AddTestDevice device-a",
        "Audience.AddTestDevice " + engine::Device::deviceUniqueIdentifier(),
        "Audience.AddTestDevice device-b"};
    EXPECT_EQ(std::vector<std::string>(ads->calls().begin(), ads->calls().begin() + 4), expected);
    EXPECT_EQ(ads->Count("Audience.Interstitial.Create TEST_PLACEMENT"), 1u);
    EXPECT_EQ(ads->Count("Audience.RewardedVideo.Create TEST_PLACEMENT"), 1u);
}

}  // namespace
