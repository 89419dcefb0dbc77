/*
 * Checks the states of one ad slot, its reward mark, the cooldown after a show and the relaying of
 * events from one event set to another. The fixture drives an HXRewardedVideoAd without a network:
 * Into() initialises it and raises the events that lead to a wanted state, then the tests raise
 * more events on AdEvents() and read State(), Rewarded() or IsTimeOut(). Initialize() puts a new
 * event set in place, so listeners have to be added after it. The cooldown follows the wall clock,
 * which the tests set by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/hx_ad.h"
#include "tests/ads/ads_fixture.h"

namespace {

using namespace std::chrono_literals;
using HalvexSDK::Ads::HXAd;
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXAdState;
using HalvexSDK::Ads::HXRewardedVideoAd;

class AdSlot : public testsupport::HeadlessTest {
protected:
    // A freshly initialised rewarded slot (the richer kind) brought into a state by its events.
    void Into(HXAdState state) {
        slot.Initialize();
        // Taken after Initialize(), which replaces the event set; events raised on a set fetched
        // earlier would not reach the slot's new one.
        auto& events = slot.AdEvents();
        switch (state) {
            case HXAdState::Empty:
                break;
            case HXAdState::Loading:
                slot.Load();
                break;
            case HXAdState::Loaded:
                events.Loaded();
                break;
            case HXAdState::Showing:
                events.Loaded();
                events.Showed();
                break;
        }
        ASSERT_EQ(slot.State(), state);
    }
    HXRewardedVideoAd slot;
};

TEST_F(AdSlot, EveryEventOrCallLeadsToItsStateFromEveryState) {
    struct Step {
        const char* name;
        std::function<void(HXRewardedVideoAd&)> act;
        std::optional<HXAdState> to;  // none: unchanged
    };
    const std::vector<Step> steps = {
        {"Initialize", [](HXRewardedVideoAd& s) { s.Initialize(); }, HXAdState::Empty},
        {"Load", [](HXRewardedVideoAd& s) { s.Load(); }, HXAdState::Loading},
        {"OnLoaded", [](HXRewardedVideoAd& s) { s.AdEvents().Loaded(); }, HXAdState::Loaded},
        {"OnShowed", [](HXRewardedVideoAd& s) { s.AdEvents().Showed(); }, HXAdState::Showing},
        {"OnClosed", [](HXRewardedVideoAd& s) { s.AdEvents().Closed(); }, HXAdState::Empty},
        {"OnLoadFailed", [](HXRewardedVideoAd& s) { s.AdEvents().LoadFailed(); }, HXAdState::Empty},
        {"OnRewarded", [](HXRewardedVideoAd& s) { s.AdEvents().Reward(); }, std::nullopt},
    };
    for (HXAdState from : {HXAdState::Empty, HXAdState::Loading, HXAdState::Loaded, HXAdState::Showing}) {
        // The 28 pairs of four start states and seven steps are all tried. Into() initialises the
        // slot again for each pair, so no step builds on the state left by the one before.
        for (const Step& step : steps) {
            Into(from);
            step.act(slot);
            // A step without a target must leave the state alone: OnRewarded from Showing expects
            // Showing.
            EXPECT_EQ(slot.State(), step.to.value_or(from))
                << step.name << " from state " << static_cast<int>(from);
        }
    }
}

TEST_F(AdSlot, TheRewardMarkLastsUntilTheNextClose) {
    Into(HXAdState::Showing);
    EXPECT_FALSE(slot.Rewarded());
    slot.AdEvents().Reward();
    EXPECT_TRUE(slot.Rewarded());
    slot.AdEvents().Loaded();
    EXPECT_TRUE(slot.Rewarded()) << "only a close ends it";
    slot.AdEvents().Closed();
    EXPECT_FALSE(slot.Rewarded());
}

TEST_F(AdSlot, ItsOwnHandlersRunBeforeLaterSubscribers) {
    Into(HXAdState::Loading);
    std::vector<HXAdState> seen;
    // The listener reads the state while the event is being raised. Were the slot's handler to run
    // after it, the list would hold the states from before each event, Loading and Loaded, instead
    // of Loaded and Empty.
    slot.AdEvents().OnLoaded.AddListener([&] { seen.push_back(slot.State()); });
    slot.AdEvents().OnClosed.AddListener([&] { seen.push_back(slot.State()); });
    slot.AdEvents().Loaded();
    slot.AdEvents().Closed();
    EXPECT_EQ(seen, (std::vector<HXAdState>{HXAdState::Loaded, HXAdState::Empty}));
}

TEST_F(AdSlot, InitializingAgainDropsTheSubscribersOfTheOldEventSet) {
    slot.Initialize();
    int heard = 0;
    slot.AdEvents().OnRewarded.AddListener([&heard] { ++heard; });
    slot.AdEvents().Reward();
    slot.Initialize();
    slot.AdEvents().Reward();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(slot.Rewarded()) << "the slot's own handler is on the new set";
}

TEST_F(AdSlot, ItIsInItsCooldownForTimeOutSecondsAfterItsLastShow) {
    HXAd ad;
    ad.SetAdSettings(HXAdSettings({.timeOut = 30.0f}));
    ad.Initialize();
    EXPECT_FALSE(ad.IsTimeOut()) << "never shown";
    // The show moment is taken from the wall clock, so the clock is set before Showed() is raised.
    // IsTimeOut() is true while less than timeOut has passed: 29.9 s gives true, and 30.0 s gives
    // false because the bound itself already lies outside.
    wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 0, 0));
    ad.AdEvents().Showed();
    struct Case {
        double secondsAfter;
        bool timeOut;
    };
    for (const Case& c :
         {Case{0.0, true}, Case{12.0, true}, Case{29.9, true}, Case{30.0, false}, Case{600, false}}) {
        wallClock().Set(engine::MakeDateTime(2026, 1, 1, 12, 0, c.secondsAfter));
        EXPECT_EQ(ad.IsTimeOut(), c.timeOut) << c.secondsAfter << " s after the show";
    }

    HXAd noCooldown;
    noCooldown.Initialize();
    noCooldown.AdEvents().Showed();
    EXPECT_FALSE(noCooldown.IsTimeOut()) << "with the default 0 there is no cooldown after the show moment";
}

TEST_F(AdSlot, SettingsAreReadThroughTheirProperties) {
    const HXAdSettings defaults;
    EXPECT_TRUE(defaults.AutoLoad());
    EXPECT_FLOAT_EQ(defaults.ReloadDelay(), 3.0f);
    EXPECT_FLOAT_EQ(defaults.TimeOut(), 0.0f);
    const HXAdSettings set(
        {.autoLoad = false, .reloadDelay = 7.0f, .iosID = "ios", .androidID = "unit", .timeOut = 2});
    EXPECT_EQ(set.AdID(), "unit") << "the Android identifier serves";
    EXPECT_EQ(set.IosID(), "ios");
    HXAd ad;
    ad.SetAdSettings(set);
    EXPECT_FALSE(ad.AutoLoad());
    EXPECT_FLOAT_EQ(ad.ReloadDelay(), 7.0f);
}

TEST_F(AdSlot, AnAttachedSetRaisesEveryEventOfTheOtherAgain) {
    HalvexSDK::Ads::HXRewardedVideoAdEvents network;
    adstest::EventTrace trace;
    {
        // The inner scope ends the client's life before the network's, so the Closed() raised
        // after it meets a set whose listener has gone, while the trace still holds its five
        // names.
        HalvexSDK::Ads::HXRewardedVideoAdEvents client;
        client.AttachTo(network);
        trace.Watch(client);
        network.Loaded();
        network.LoadFailed();
        network.Showed();
        network.Reward();
        network.Closed();
        EXPECT_EQ(trace.seen,
                  (std::vector<std::string>{"loaded", "load failed", "showed", "rewarded", "closed"}));
    }
    network.Closed();
    EXPECT_EQ(trace.seen.size(), 5u) << "a set that is gone hears nothing more, and nothing breaks";

    HalvexSDK::Ads::HXAdEvents plain;
    HalvexSDK::Ads::HXRewardedVideoAdEvents rewardedSource;
    adstest::EventTrace plainTrace;
    plain.AttachTo(rewardedSource);
    plainTrace.Watch(plain);
    rewardedSource.Reward();
    rewardedSource.Closed();
    EXPECT_EQ(plainTrace.seen, std::vector<std::string>{"closed"}) << "a plain set has no reward to raise";
}

}  // namespace
