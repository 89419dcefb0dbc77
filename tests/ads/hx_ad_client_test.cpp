/*
 * Checks how HXAdClient picks among an ordered list of managers, using test managers that record
 * calls and slots made ready by raising their events by hand. Loads go to the first initialised
 * manager, shows to the first with an ad ready, and the log names the managers passed over on the
 * way. Events raised on the managers' slots come out again on the client's own. A client becomes
 * the instance on its first frame, so the helper steps once before handing it to a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/hx_ad_client.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/ads/ads_fixture.h"

namespace {

using adstest::TestManager;
using HalvexSDK::Ads::HXAdClient;
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXAdState;
using HalvexSDK::Ads::HXBaseAdManager;

class AdsClient : public adstest::AdsTest {
protected:
    TestManager& Manager(const std::string& id, engine::GameObject& holder) {
        // Each manager sits on a child object of the client's holder, so it shares the holder's
        // scene and its end. The id also begins the log lines that the tests compare, such as "A +
        // can show interstitial".
        auto& manager = Make(id, &holder.transform()).AddComponent<TestManager>();
        manager.SetAdManagerIdentifier(id);
        return manager;
    }
    // A client over managers A, B and C, started.
    HXAdClient& Client() {
        engine::GameObject& holder = Make("Ads");
        auto& client = holder.AddComponent<HXAdClient>();
        a = &Manager("A", holder);
        b = &Manager("B", holder);
        c = &Manager("C", holder);
        // The list must be set before the Step, since the client initialises the managers it holds
        // on its first frame. Its order is the order of preference in the tests below.
        client.SetAdManagers({a, b, c});
        Step();
        return client;
    }
    // Raising the loaded event is enough for the client to count the slot as ready; no network
    // takes part.
    static void Ready(HalvexSDK::Ads::HXAd& slot) { slot.AdEvents().Loaded(); }
    TestManager* a = nullptr;
    TestManager* b = nullptr;
    TestManager* c = nullptr;
};

TEST_F(AdsClient, TheFirstClientBecomesTheInstanceAndALaterOneRemovesItselfAndItsManagers) {
    EXPECT_EQ(HXAdClient::Instance(), nullptr) << "none before a client's first frame";
    HXAdClient& first = Client();
    EXPECT_EQ(HXAdClient::Instance(), &first);
    EXPECT_TRUE(HasLine("Creating instance", engine::LogLevel::Error));
    EXPECT_EQ(&first.gameObject().scene(), &runtime().persistentScene()) << "it survives scene loads";
    EXPECT_EQ(&a->gameObject().scene(), &runtime().persistentScene());

    engine::GameObject& later = Make("More Ads");
    // Held by Ref because both objects are destroyed during the Step below; a Ref tests false once
    // its object is gone, where a plain reference would dangle.
    engine::Ref<HXAdClient> second = &later.AddComponent<HXAdClient>();
    engine::Ref<TestManager> theirs = &Manager("D", later);
    second->SetAdManagers({theirs.Get()});
    Step(2);
    EXPECT_EQ(HXAdClient::Instance(), &first);
    EXPECT_FALSE(second) << "a later client destroys itself";
    EXPECT_FALSE(theirs) << "and its managers";
    EXPECT_TRUE(a->IsInitialized() && b->IsInitialized() && c->IsInitialized())
        << "the first one's are untouched";
    // Still one line, so the later client removed itself without announcing itself as the
    // instance.
    EXPECT_EQ(CountLines("Creating instance", engine::LogLevel::Error), 1u);
}

TEST_F(AdsClient, StartingInitialisesEveryManagerAndAsksTheFirstForASecondLoad) {
    Client();
    for (TestManager* m : {a, b, c}) EXPECT_TRUE(m->IsInitialized()) << m->AdManagerIdentifier();
    // The first round of three loads comes from initialising, as B's single round shows. The
    // second is the client asking its first manager again.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"LoadBanner", "LoadInterstitial", "LoadRewardedVideo",
                                                  "LoadBanner", "LoadInterstitial", "LoadRewardedVideo"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"LoadBanner", "LoadInterstitial", "LoadRewardedVideo"}));
}

TEST_F(AdsClient, LoadsGoToTheFirstInitialisedManagerOnly) {
    HXAdClient& client = Client();
    engine::GameObject& holder = Make("Other");
    auto& uninitialised = Manager("U", holder);
    // The list is replaced after the client's start and no Step follows, so U stays uninitialised
    // and has to be passed over although it comes first.
    client.SetAdManagers({&uninitialised, a, b});
    // The start already filled both lists; clearing them leaves just the calls made below.
    a->calls.clear();
    b->calls.clear();
    client.LoadInterstitial();
    client.LoadRewardedVideo();
    client.LoadBanner();
    EXPECT_TRUE(uninitialised.calls.empty());
    EXPECT_EQ(a->calls, (std::vector<std::string>{"LoadInterstitial", "LoadRewardedVideo", "LoadBanner"}));
    EXPECT_TRUE(b->calls.empty());
}

TEST_F(AdsClient, AnInterstitialShowsFromTheFirstManagerWithOneReady) {
    HXAdClient& client = Client();
    Ready(b->InterstitialAd());
    Ready(c->InterstitialAd());
    // The comparison below covers the whole log, so lines written at the start must go first.
    log().Clear();
    EXPECT_TRUE(client.IsInterstitialLoaded());
    client.ShowInterstitial();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Try show interstitial", "A + canNOT show interstitial",
                                                 "B + can show interstitial"}));
    EXPECT_TRUE(HasLine("Try show interstitial", engine::LogLevel::Error));
    EXPECT_TRUE(HasLine("B + can show interstitial"));
    EXPECT_EQ(b->calls.back(), "ShowInterstitial");
    // C was ready too, so its last call still being a load shows that the search ended at B.
    EXPECT_NE(c->calls.back(), "ShowInterstitial") << "C is not asked";
}

TEST_F(AdsClient, WithNothingReadyEachManagerIsWrittenOffAndNothingShows) {
    HXAdClient& client = Client();
    log().Clear();
    EXPECT_FALSE(client.IsRewardedVideoLoaded());
    client.ShowRewardedVideo();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Try show rewarded", "A + canNOT show rewarded",
                                                 "B + canNOT show rewarded", "C + canNOT show rewarded"}));
    // The opening line is logged at Info for a rewarded video but at Error for an interstitial, so
    // a search by level must tell them apart.
    EXPECT_TRUE(HasLine("Try show rewarded")) << "an ordinary line";
    // Taking back() needs a list that is not empty, which the loads made at the start provide.
    for (TestManager* m : {a, b, c}) EXPECT_NE(m->calls.back(), "ShowRewardedVideo");
}

TEST_F(AdsClient, ARewardedVideoShowsFromTheFirstReadyManager) {
    HXAdClient& client = Client();
    // Only the last manager is ready, so the search has to run through A and B before it succeeds.
    Ready(c->RewardedVideoAd());
    log().Clear();
    client.ShowRewardedVideo();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Try show rewarded", "A + canNOT show rewarded",
                                                 "B + canNOT show rewarded", "C + can show rewarded"}));
    EXPECT_EQ(c->calls.back(), "ShowRewardedVideo");
}

TEST_F(AdsClient, ItsSlotsRaiseTheEventsOfEveryManager) {
    HXAdClient& client = Client();
    adstest::EventTrace trace;
    trace.Watch(client.RewardedVideoAd().AdEvents());
    Ready(b->RewardedVideoAd());
    c->RewardedVideoAd().AdEvents().Showed();
    c->RewardedVideoAd().AdEvents().Reward();
    c->RewardedVideoAd().AdEvents().Closed();
    EXPECT_EQ(trace.seen, (std::vector<std::string>{"loaded", "showed", "rewarded", "closed"}));
    // The client's slot follows the latest event, whoever raised it. C's close leaves it Empty
    // although B's video was loaded and never shown, so this state does not tell whether some
    // manager is ready.
    EXPECT_EQ(client.RewardedVideoAd().State(), HXAdState::Empty) << "the last event of any manager";
    adstest::EventTrace interstitial;
    interstitial.Watch(client.InterstitialAd().AdEvents());
    a->InterstitialAd().AdEvents().LoadFailed();
    EXPECT_EQ(interstitial.seen, std::vector<std::string>{"load failed"});
}

TEST_F(AdsClient, AManagerThatIsGoneIsPassedOver) {
    HXAdClient& client = Client();
    Ready(c->InterstitialAd());
    // The Step completes the removal, after which the client's list still has A's place but no
    // manager in it. That place gets no log line, not even a "canNOT" one.
    engine::Destroy(a->gameObject());
    Step();
    log().Clear();
    client.ShowInterstitial();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Try show interstitial", "B + canNOT show interstitial",
                                                 "C + can show interstitial"}));
}

TEST_F(AdsClient, BannersShowFromTheFirstLoadedManagerAndHideWhereShowing) {
    HXAdClient& client = Client();
    auto count = [](TestManager* m, const char* call) {
        return std::count(m->calls.begin(), m->calls.end(), call);
    };
    EXPECT_FALSE(client.IsBannerLoaded()) << "no network reports a banner load";
    client.ShowBanner();
    client.HideBanner();
    for (TestManager* m : {a, b, c}) EXPECT_EQ(count(m, "ShowBanner") + count(m, "HideBanner"), 0);
    // Brought about by hand: nothing in the game does.
    Ready(b->BannerAd());
    Ready(c->BannerAd());
    // A is made to be showing while B and C are merely loaded, so the two calls choose
    // differently: the show goes to B, the first loaded, and the hide to A. B's ShowBanner is only
    // recorded and raises no event, so B does not count as showing and gets no hide.
    a->BannerAd().AdEvents().Showed();
    client.ShowBanner();
    client.HideBanner();
    EXPECT_EQ(count(b, "ShowBanner"), 1);
    EXPECT_EQ(count(c, "ShowBanner"), 0);
    EXPECT_EQ(count(a, "HideBanner"), 1);
    EXPECT_EQ(count(b, "HideBanner") + count(c, "HideBanner"), 0);
}

}  // namespace
