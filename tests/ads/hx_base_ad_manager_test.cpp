/*
 * Checks the behaviour of the base ad manager through a TestManager that notes its load calls in
 * calls and gets no answers to them. The tests raise the slot events themselves, then step game
 * time past the reload timers or set the wall clock for the cooldown. Initialize() makes load
 * calls of its own, so the tests that expect reloads clear calls after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/hx_base_ad_manager.h"
#include "engine/core/game_object.h"
#include "tests/ads/ads_fixture.h"

namespace {

using adstest::TestManager;
using HalvexSDK::Ads::HXAd;
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXAdState;

class AdManager : public testsupport::HeadlessTest {
protected:
    // Brings a slot into a state through its events, as a network would.
    static void Into(HXAd& slot, HXAdState state) {
        // The caller has to initialise the slot first; Empty then needs no event. Showing passes
        // through Loaded, so both of the lines after this one run for it.
        if (state == HXAdState::Loading) slot.Load();
        if (state == HXAdState::Loaded || state == HXAdState::Showing) slot.AdEvents().Loaded();
        if (state == HXAdState::Showing) slot.AdEvents().Showed();
    }
    size_t Loads(const std::string& call) const {
        return static_cast<size_t>(std::count(manager.calls.begin(), manager.calls.end(), call));
    }
    TestManager& manager = Make("Manager").AddComponent<TestManager>();
};

TEST_F(AdManager, InitializingLoadsEverySlotThatLoadsByItselfInOrder) {
    EXPECT_FALSE(manager.IsInitialized());
    manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.autoLoad = false}));
    manager.Initialize();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"LoadBanner", "LoadInterstitial"}));
    EXPECT_EQ(manager.BannerAd().State(), HXAdState::Loading);
    EXPECT_EQ(manager.InterstitialAd().State(), HXAdState::Loading);
    EXPECT_EQ(manager.RewardedVideoAd().State(), HXAdState::Empty) << "autoLoad off: loads only when asked";
}

TEST_F(AdManager, ASlotCountsAsLoadedOnlyWhenLoadedAndOutOfItsCooldown) {
    manager.InterstitialAd().SetAdSettings(HXAdSettings({.timeOut = 30.0f}));
    manager.Initialize();
    EXPECT_FALSE(manager.IsInterstitialLoaded()) << "loading";
    Into(manager.InterstitialAd(), HXAdState::Loaded);
    EXPECT_TRUE(manager.IsInterstitialLoaded());
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 0, 0));
    // The show at 12:00:00 starts the 30 s cooldown, and neither the close nor the next load
    // resets it: at 10 s and 29 s the loaded ad is held back, at 30 s it counts.
    manager.InterstitialAd().AdEvents().Showed();
    manager.InterstitialAd().AdEvents().Closed();
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 0, 10));
    manager.InterstitialAd().AdEvents().Loaded();
    EXPECT_FALSE(manager.IsInterstitialLoaded()) << "the next ad came, but the cooldown holds it back";
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 0, 29));
    EXPECT_FALSE(manager.IsInterstitialLoaded());
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 0, 30));
    EXPECT_TRUE(manager.IsInterstitialLoaded());
    EXPECT_FALSE(manager.IsBannerLoaded()) << "no network reports a banner load";
}

TEST_F(AdManager, AReloadIsScheduledAfterTheDelayUnlessTheSlotHoldsAnAd) {
    manager.InterstitialAd().SetAdSettings(HXAdSettings({.reloadDelay = 2.0f}));
    for (HXAdState state : {HXAdState::Empty, HXAdState::Loading, HXAdState::Loaded, HXAdState::Showing}) {
        // Each pass starts from freshly initialised slots. It lasts 2.1 s, longer than the 2 s
        // delay, so its timer has ended before the next pass begins and can't add to that count.
        manager.Initialize();
        Into(manager.InterstitialAd(), state);
        manager.calls.clear();
        manager.ReloadIfNotLoadedInterstitial();
        StepSeconds(1.9f);
        EXPECT_EQ(Loads("LoadInterstitial"), 0u) << "before the delay, state " << static_cast<int>(state);
        StepSeconds(0.2f);
        // Loaded alone stops the reload; Loading and Showing slots ask for another ad, as Empty
        // does.
        EXPECT_EQ(Loads("LoadInterstitial"), state == HXAdState::Loaded ? 0u : 1u)
            << "state " << static_cast<int>(state);
    }
}

TEST_F(AdManager, WithoutAutoLoadNothingIsReloaded) {
    manager.InterstitialAd().SetAdSettings(HXAdSettings({.autoLoad = false}));
    manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.autoLoad = false}));
    manager.Initialize();
    manager.ReloadIfNotLoadedInterstitial();
    manager.ReloadIfNotLoadedRewardedVideo();
    StepSeconds(10.0f);
    EXPECT_EQ(Loads("LoadInterstitial") + Loads("LoadRewardedVideo"), 0u);
}

TEST_F(AdManager, TwoFailuresWithinTheDelayBringTwoLoads) {
    manager.Initialize();
    manager.calls.clear();
    manager.ReloadIfNotLoadedRewardedVideo();
    // The timers end at 3 s and 4 s, counted from the first call, with the checks at 3.1 s and 4.1
    // s. No answer comes to the first load, so the slot is not Loaded when the second timer ends.
    StepSeconds(1.0f);
    manager.ReloadIfNotLoadedRewardedVideo();
    StepSeconds(2.1f);
    EXPECT_EQ(Loads("LoadRewardedVideo"), 1u);
    StepSeconds(1.0f);
    EXPECT_EQ(Loads("LoadRewardedVideo"), 2u) << "timers are not merged";
}

TEST_F(AdManager, ReloadsWaitInGameTime) {
    manager.Initialize();
    manager.calls.clear();
    engine::Time::SetTimeScale(0.5f);
    manager.ReloadIfNotLoadedInterstitial();
    // 5 s at half speed make 2.5 s of game time, short of the 3 s delay; 6.1 s make 3.05 s and
    // pass it.
    StepSeconds(5.0f);
    EXPECT_EQ(Loads("LoadInterstitial"), 0u) << "3 s of game time take 6 s at half speed";
    StepSeconds(1.1f);
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
}

TEST_F(AdManager, ARewardedVideoThatWaitsForTheInterstitialMayNotLoadWhileItLoads) {
    struct Case {
        bool waits;
        HXAdState interstitial;
        bool enabled;
    };
    // Only waiting combined with Loading gives false. An Empty interstitial does not hold the
    // video back, or a network that keeps failing to fill interstitials would starve it.
    const std::vector<Case> cases = {
        {true, HXAdState::Empty, true},   {true, HXAdState::Loading, false},
        {true, HXAdState::Loaded, true},  {true, HXAdState::Showing, true},
        {false, HXAdState::Empty, true},  {false, HXAdState::Loading, true},
        {false, HXAdState::Loaded, true}, {false, HXAdState::Showing, true},
    };
    for (const Case& c : cases) {
        manager.RewardedVideoAd().SetDontLoadUntilInterstitialLoaded(c.waits);
        // A new start for each case, since Into() does nothing for Empty and would leave the state
        // of the case before.
        manager.InterstitialAd().Initialize();
        Into(manager.InterstitialAd(), c.interstitial);
        EXPECT_EQ(manager.RewardedVideoEnabledToLoad(), c.enabled)
            << "waits " << c.waits << ", interstitial state " << static_cast<int>(c.interstitial);
    }
    EXPECT_TRUE(HalvexSDK::Ads::HXRewardedVideoAd().DontLoadUntilInterstitialLoaded())
        << "it waits by default";
}

}  // namespace
