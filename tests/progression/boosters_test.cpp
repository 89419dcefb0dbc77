/*
 * Checks boosters, which for a set time raise what a currency or level manager pays out or change
 * a value of the player's microbe. A booster stores its start under its key, so a restart is acted
 * out by rebuilding every object over the same store and moving the wall clock. Running out of
 * time does not switch a booster off by itself; something has to check it, such as a load,
 * CheckContinuation() or a listener's tick. A list disables all its boosters while one runs, and
 * the listeners, the activator and the shop entry are tested on how they follow those changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/stored_date_time.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "progression/booster_listener.h"
#include "progression/booster_manager.h"
#include "progression/booster_shop_item.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/multiplier_booster.h"
#include "progression/parameter_changer_booster.h"
#include "progression/product.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using namespace Zorv::Player::Progress::Boosters;
using Economy::Coins::CoinManager;
using Zorv::Player::Progress::LevelManager;

// The assets of one run: plasma, the level manager, and a list of a 30-minute coin booster
// (multiplier 1, so earnings double) beside an XP booster.
struct GameRun {
    // Only wires the objects together. Nothing is loaded until a test calls one of the two load
    // methods, so it can first prepare the store or choose the order.
    GameRun() {
        plasma.coinTag = "Plasma";
        coins.key = "Boosters/Coins";
        coins.minutes = 30;
        coins.mutliplier->multiplier = 1.0f;
        coins.coinManager = &plasma;
        xp.key = "Boosters/XP";
        xp.hours = 1;
        xp.mutliplier->multiplier = 0.5f;
        xp.levelManager = &levels;
        manager.AddList("Earnings", "Earnings", {&coins, &xp});
    }
    // These are plain members, so the test makes the unloading calls itself. The boosters go
    // first, while the managers they point to are still enabled.
    ~GameRun() {
        coins.OnDisable();
        xp.OnDisable();
        levels.OnDisable();
    }
    // The loads of a run start, in the order the assets come.
    void LoadCurrencyFirst() {
        // The managers are loaded before the boosters, so a booster that is still running finds
        // its multiplier list ready.
        plasma.OnEnable();
        levels.OnEnable();
        coins.OnEnable();
        xp.OnEnable();
        manager.OnEnable();
    }
    // Here a booster that is still running loads before the manager it acts on, so its effect has
    // to wait for that manager's load.
    void LoadBoostersFirst() {
        coins.OnEnable();
        xp.OnEnable();
        plasma.OnEnable();
        levels.OnEnable();
        manager.OnEnable();
    }

    // Members are destroyed from the bottom up, so the two managers outlive the boosters that hold
    // pointers to them.
    CoinManager plasma;
    LevelManager levels;
    CoinBooster coins;
    XPBooster xp;
    BoosterManager manager;
};

class Boosters : public testsupport::HeadlessTest {
protected:
    Boosters() { run = std::make_unique<GameRun>(); }
    // The run is taken down here because the base class's destructor, which runs afterwards, ends
    // the engine the run works with.
    ~Boosters() override { run.reset(); }

    // Ends the old run before the clock moves, so the time passes while no booster exists. The new
    // run starts with GameRun's settings and shares only the store with the old one; pointers into
    // the old run are dead afterwards. A negative time stands for a clock set back.
    void RestartAfter(engine::TimeSpan later, bool currencyFirst = true) {
        run.reset();
        Restart();
        wallClock().Advance(later);
        run = std::make_unique<GameRun>();
        if (currencyFirst)
            run->LoadCurrencyFirst();
        else
            run->LoadBoostersFirst();
    }
    int Earn(int base) {
        // Clears the balance so that earlier earnings cannot show in the result. A base of 10 then
        // gives 10 + 10 x 1.0 = 20 with the coin booster and 10 without.
        engine::PlayerPrefs::SetInt("Plasma", 0);
        return run->plasma.Earn(base);
    }

    std::unique_ptr<GameRun> run;
};

// The parameter is RestartAfter()'s currencyFirst, so each test of this fixture runs once for
// either load order.
class BoosterRestart : public Boosters, public ::testing::WithParamInterface<bool> {};

TEST_P(BoosterRestart, ARunningBoosterRunsOnAfterARestartOnceTheCurrencyLoads) {
    run->LoadCurrencyFirst();
    run->coins.Activate();
    EXPECT_EQ(Earn(10), 20);
    // 10 of the 30 minutes pass between the runs, so 20 x 60 = 1200 seconds must be left.
    RestartAfter(10min, GetParam());
    EXPECT_TRUE(run->coins.IsActive());
    EXPECT_NEAR(std::chrono::duration<double>(run->coins.TimeRest()).count(), 20 * 60, 1.0);
    // Progress is the share still left, not the share used up: 20 of 30 minutes.
    EXPECT_NEAR(run->coins.Progress(), 2.0f / 3.0f, 1e-3f);
    EXPECT_EQ(run->plasma.multipliers.size(), 1U) << "applied once, into the loaded list";
    EXPECT_EQ(Earn(10), 20);
    EXPECT_FALSE(run->xp.IsEnabled()) << "the list keeps its other booster off";
}

TEST_P(BoosterRestart, AnExpiredBoosterIsNotPickedUpAgain) {
    run->LoadCurrencyFirst();
    run->coins.Activate();
    // One minute past the duration. The stored start is still there, so the load has to work out
    // that it has run its time.
    RestartAfter(31min, GetParam());
    EXPECT_FALSE(run->coins.IsActive());
    EXPECT_TRUE(run->plasma.multipliers.empty());
    EXPECT_EQ(Earn(10), 10);
    EXPECT_TRUE(run->xp.IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothLoadOrders, BoosterRestart, ::testing::Bool(),
                         [](const auto& order) { return order.param ? "CurrencyFirst" : "BoostersFirst"; });

TEST_F(Boosters, AnXPBoosterWaitsForTheLevelManagersLoad) {
    run->LoadCurrencyFirst();
    run->xp.Activate();
    // 50 minutes of the XP booster's hour are gone, so it is still running; with the boosters
    // loaded first, its multiplier can only arrive when the level manager loads.
    RestartAfter(50min, false);
    EXPECT_TRUE(run->xp.IsActive());
    EXPECT_EQ(run->levels.multipliers.size(), 1U);
}

TEST_F(Boosters, ActivatingAgainRestartsTheTimeAndAppliesTheEffectOnce) {
    run->LoadCurrencyFirst();
    run->coins.Activate();
    wallClock().Advance(20min);
    // Twenty minutes in, 10 would be left. The second activation sets the rest back to the full 30
    // and must not add a second multiplier.
    run->coins.Activate();
    EXPECT_EQ(run->plasma.multipliers.size(), 1U);
    EXPECT_NEAR(std::chrono::duration<double>(run->coins.TimeRest()).count(), 30 * 60, 1.0);
    run->coins.Deactivate();
    EXPECT_TRUE(run->plasma.multipliers.empty()) << "the bonus ends with the booster";
    EXPECT_EQ(Earn(10), 10);
    // Deactivating a booster that is already off must change nothing.
    run->coins.Deactivate();
    EXPECT_TRUE(run->plasma.multipliers.empty());
}

TEST_F(Boosters, TheDurationIsOnlyNoticedByACheck) {
    run->LoadCurrencyFirst();
    run->coins.Activate();
    wallClock().Advance(30min + 1s);
    EXPECT_TRUE(run->coins.IsActive()) << "nobody has looked yet";
    // The rest stops at zero; a plain subtraction would give minus one second here.
    EXPECT_EQ(run->coins.TimeRest(), 0us);
    EXPECT_EQ(run->coins.Progress(), 0.0f);
    run->coins.CheckContinuation();
    EXPECT_FALSE(run->coins.IsActive());
    EXPECT_TRUE(run->xp.IsEnabled());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Boosters/Coins/LastStart")) << "the start stays stored";
}

TEST_F(Boosters, AnUnreadableStoredStartIsLoggedAndKeptWhileTheBoosterStaysOff) {
    // Written before the load, in a form the stored date reader does not accept. The load must log
    // the key and leave the text as it is.
    engine::PlayerPrefs::SetString("Boosters/Coins/LastStart", "1.3.2025 14:05");
    run->LoadCurrencyFirst();
    EXPECT_FALSE(run->coins.IsActive());
    EXPECT_TRUE(log().Contains("Boosters/Coins/LastStart"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Boosters/Coins/LastStart"), "1.3.2025 14:05");
    run->coins.Activate();
    EXPECT_TRUE(StoredDateTime::Load("Boosters/Coins/LastStart").has_value()) << "replaced by the next start";
}

TEST_F(Boosters, AClockSetBackNeverLengthensABooster) {
    run->LoadCurrencyFirst();
    run->coins.Activate();
    // The clock now stands two hours before the stored start. Taken at face value, the elapsed
    // time would be negative and the rest 2 h 30 min.
    RestartAfter(-2h);
    EXPECT_TRUE(run->coins.IsActive());
    EXPECT_LE(run->coins.TimeRest(), run->coins.Duration());
    EXPECT_LE(run->coins.Progress(), 1.0f);
    // One second more than the duration ends it, so the load must have moved the start to the
    // clock's new time; with the old start it would run for two hours longer.
    wallClock().Advance(30min + 1s);
    run->coins.CheckContinuation();
    EXPECT_FALSE(run->coins.IsActive()) << "the start counts from when the clock was found back";

    run->coins.Activate();
    // The same jump without a restart. The rest is held at the duration when read, and the check
    // that follows must move the start back, or the 30 minutes and a second after it would not be
    // enough.
    wallClock().Advance(-1h);
    EXPECT_EQ(run->coins.TimeRest(), run->coins.Duration()) << "never above the duration";
    run->coins.CheckContinuation();
    EXPECT_TRUE(run->coins.IsActive());
    wallClock().Advance(30min + 1s);
    run->coins.CheckContinuation();
    EXPECT_FALSE(run->coins.IsActive());
}

TEST_F(Boosters, TheActivatorRefusesASecondBoosterOfARunningList) {
    run->LoadCurrencyFirst();
    auto& activator = Make("Activator").AddComponent<BoostActivator>();
    std::vector<std::string> heard;
    activator.OnEnabled.AddListener([&] { heard.push_back("enabled"); });
    activator.OnDisabled.AddListener([&] { heard.push_back("disabled"); });
    activator.OnActivate.AddListener([&] { heard.push_back("activate"); });
    activator.SetBooster(&run->coins);
    activator.Activate();
    // Coins is running and shares a list with XP, so the activation that follows must be refused.
    activator.SetBooster(&run->xp);
    activator.Activate();
    EXPECT_FALSE(run->xp.IsActive());
    activator.ResetBooster();
    activator.Activate();
    // There is a single "activate", so neither the refused attempt nor the one without any booster
    // reported a start.
    EXPECT_EQ(heard, (std::vector<std::string>{"enabled", "activate", "disabled", "disabled"}));
    // With the running booster gone the list is free again, and the booster refused before is
    // accepted.
    run->coins.Deactivate();
    activator.SetBooster(&run->xp);
    activator.Activate();
    EXPECT_TRUE(run->xp.IsActive());
}

TEST_F(Boosters, TheListDisablesItsBoostersWhileOneRunsAndTellsSo) {
    run->LoadCurrencyFirst();
    BoosterList& list = *run->manager.GetBoosterList("Earnings");
    EXPECT_EQ(run->manager.GetBoosterList("Nothing"), nullptr);
    std::vector<std::string> heard;
    list.OnDisabled.AddListener([&] { heard.push_back("disabled"); });
    list.OnEnabled.AddListener([&] { heard.push_back("enabled"); });
    list.OnActivatedEvent.AddListener([&](BaseBooster* b) { heard.push_back("activated " + b->key); });
    list.OnDeactivatedEvent.AddListener([&](BaseBooster* b) { heard.push_back("deactivated " + b->key); });
    run->coins.Activate();
    EXPECT_FALSE(run->coins.IsEnabled());
    EXPECT_FALSE(run->xp.IsEnabled());
    run->coins.Deactivate();
    EXPECT_TRUE(run->coins.IsEnabled());
    EXPECT_TRUE(run->xp.IsEnabled());
    // The list switches its boosters off or on before it reports the start or the end, so a
    // handler of either event already sees the new enabled state.
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled", "activated Boosters/Coins", "enabled",
                                               "deactivated Boosters/Coins"}));
}

// A listener of the earnings list that writes down what it shows.
class Listening : public Boosters {
protected:
    Listening() { run->LoadCurrencyFirst(); }
    // A test passes either a booster, to follow that one alone, or null and a list's name, to
    // follow whichever booster of that list runs.
    BoosterListener& MakeListener(BaseBooster* booster, const std::string& listId) {
        // The component gets its booster and event handlers only after AddComponent, yet a test
        // hears "activate" as soon as this method returns. Enabling therefore has to wait for the
        // end of this scope.
        engine::BuildScope scope;
        auto& made = Make("Listener").AddComponent<BoosterListener>();
        made.boosterManager = &run->manager;
        made.booster = booster;
        made.listId = listId;
        made.OnTimeRest.AddListener([this](const std::string& text) { rests.push_back(text); });
        made.OnActivate.AddListener([this] { heard.push_back("activate"); });
        made.OnDeactivate.AddListener([this] { heard.push_back("deactivate"); });
        return made;
    }
    std::vector<std::string> rests;
    std::vector<std::string> heard;
};

TEST_F(Listening, ABoosterThatExpiresUnderAListenerEndsWithinASecond) {
    run->coins.Activate();
    MakeListener(&run->coins, "");
    Step();
    ASSERT_EQ(heard, (std::vector<std::string>{"activate"}));
    ASSERT_EQ(rests.size(), 1U);
    EXPECT_EQ(rests[0], "30:00");
    // The whole duration passes at once without a check. The listener looks once a second, so 1.1
    // seconds of frames are enough for it to notice and end the booster.
    wallClock().Advance(30min);
    StepSeconds(1.1f);
    EXPECT_FALSE(run->coins.IsActive());
    EXPECT_TRUE(run->plasma.multipliers.empty());
    EXPECT_TRUE(run->xp.IsEnabled());
    EXPECT_EQ(heard, (std::vector<std::string>{"activate", "deactivate"}));
}

TEST_F(Listening, AListListenerShowsWhicheverBoosterStartsAndItsSecondsAreReal) {
    auto& listener = MakeListener(nullptr, "Earnings");
    // The compiler turns each double backslash into one, and the format then reads \: as a literal
    // colon.
    listener.timeFormat = "hh\\:mm\\:ss";
    EXPECT_TRUE(heard.empty());
    run->xp.Activate();
    EXPECT_EQ(heard, (std::vector<std::string>{"activate"}));
    engine::Time::SetTimeScale(0.25f);
    // At a scale of 0.25, game time moves by only about 0.76 seconds. Four texts, one at the start
    // and one for each of three full seconds, show that the ticks follow real time.
    StepSeconds(3.05f);
    // Set back before the checks, because a failing ASSERT leaves the test at once.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(rests.size(), 4U) << "one a real second, whatever the time scale";
    EXPECT_EQ(rests.front(), "01:00:00");
    EXPECT_EQ(rests.back(), "00:59:57");
}

TEST_F(Listening, AListenerMadeWhileItsListRunsShowsTheRunningBooster) {
    run->coins.Activate();
    MakeListener(nullptr, "Earnings");
    EXPECT_EQ(heard, (std::vector<std::string>{"activate"}));
    // No list has this name, so the listener has nothing to follow and must neither fail nor
    // report anything.
    MakeListener(nullptr, "Elsewhere");
    EXPECT_EQ(heard.size(), 1U) << "a missing list is ignored";
}

TEST_F(Listening, AListenerOfAnEndedBoosterSaysSoWhenEnabled) {
    run->coins.Activate();
    wallClock().Advance(31min);
    auto& listener = MakeListener(&run->coins, "");
    // The booster had outlived its 30 minutes unchecked. Enabling the listener does the check,
    // ends the booster, reports it and drops the pointer to it.
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate"}));
    EXPECT_EQ(listener.booster, nullptr);
    EXPECT_FALSE(run->coins.IsActive());
}

TEST_F(Listening, ADestroyedListenerNoLongerHearsItsList) {
    auto& listener = MakeListener(nullptr, "Earnings");
    engine::Destroy(listener.gameObject());
    Step();
    run->coins.Activate();
    EXPECT_TRUE(heard.empty());
    // The listener must have taken itself off the list; a handler left behind would be called for
    // an object that no longer exists.
    EXPECT_EQ(run->manager.GetBoosterList("Earnings")->OnActivatedEvent.GetListenerCount(), 0U);
}

// The XP booster's shop entry (its product owned as stored), with its time text and an
// activator, writing down what it passes on.
class BoosterEntry : public Boosters {
protected:
    BoosterEntry() {
        run->LoadCurrencyFirst();
        // Added to the one hour set by GameRun, which makes 90 minutes in all.
        run->xp.minutes = 30;
        product.tag = "Products/DoubleXP";
        activator = &Make("Activator").AddComponent<BoostActivator>();
    }
    UI::Shop::BoosterShopItem& MakeEntry(bool dontDisplayZero = false) {
        engine::BuildScope scope;
        engine::GameObject& object = Make("Entry");
        auto& made = object.AddComponent<UI::Shop::BoosterShopItem>();
        made.product = &product;
        made.booster = &run->xp;
        made.boostActivator = activator;
        made.dontDisplayZero = dontDisplayZero;
        object.AddComponent<engine::Text>();
        made.time = &object.AddComponent<engine::LocalizedText>();
        made.time->SetPhraseName("Booster/DoubleXP/Info");
        for (auto* signal :
             {&made.OnActivate, &made.OnDeactivate, &made.OnEnabled, &made.OnBoosterDisabled}) {
            // Names the signal by its address. The pointer is captured by value below, since it
            // differs in each round of the loop.
            const char* what = signal == &made.OnActivate     ? "activate"
                               : signal == &made.OnDeactivate ? "deactivate"
                               : signal == &made.OnEnabled    ? "enabled"
                                                              : "disabled";
            // The inner brackets make " " and the key a std::string first; two character pointers
            // cannot be added.
            signal->AddListener([this, what](BaseBooster* b) { heard.push_back(what + (" " + b->key)); });
        }
        return made;
    }
    Economy::Products::Product product;
    BoostActivator* activator = nullptr;
    std::vector<std::string> heard;
};

TEST_F(BoosterEntry, TheEntryShowsTheLengthInWholeMinutesAndTheBoostersState) {
    UI::Shop::BoosterShopItem& entry = MakeEntry();
    Step();
    ASSERT_EQ(entry.time->arguments().size(), 1U);
    EXPECT_EQ(entry.time->arguments()[0], "90") << "1 h 30 min";
    // The entry reports the booster's present state in its first frame, without anything having
    // changed.
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate Boosters/XP", "enabled Boosters/XP"}));
    heard.clear();
    entry.ApplyToBoostActivator();
    EXPECT_EQ(activator->Booster(), &run->xp);
    activator->Activate();
    // The list disables its boosters before the start is reported, so "disabled" comes first.
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled Boosters/XP", "activate Boosters/XP"}));
}

TEST_F(BoosterEntry, ADestroyedEntryNoLongerFollowsItsBooster) {
    UI::Shop::BoosterShopItem& entry = MakeEntry();
    Step();
    engine::Destroy(entry.gameObject());
    Step();
    // Drops what the entry reported while alive, so that anything heard later can only come from
    // the destroyed one.
    heard.clear();
    run->xp.Activate();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(run->xp.OnActivate.GetListenerCount(), 1U) << "only the list's";
}

TEST_F(BoosterEntry, AnEntryOfNoneOwnedHidesItselfUnlessItsBoosterRuns) {
    UI::Shop::BoosterShopItem& entry = MakeEntry(true);
    Step();
    // With none owned and the booster off, the entry switches off its whole object, so the test
    // has to switch it on again by hand.
    EXPECT_FALSE(entry.gameObject().activeSelf());
    product.SetCount(1);
    entry.gameObject().SetActive(true);
    EXPECT_TRUE(entry.gameObject().activeSelf());
    product.SetCount(0);
    run->xp.Activate();
    // The count is back at zero, but the booster runs now. The test asks for the check itself, as
    // the decision is what matters here.
    entry.CheckDisplay();
    EXPECT_TRUE(entry.gameObject().activeSelf()) << "a running booster stays on show";
}

// A booster that raises the speed multiplier of the player's microbe for ten minutes. Which
// microbe is the player's is set through a static method of LevelManager, so each test sets it
// back to null before its microbes go.
class ParameterBooster : public testsupport::HeadlessTest {
protected:
    ParameterBooster() {
        levels.OnEnable();
        booster.key = "Boosters/Speed";
        booster.minutes = 10;
        booster.levelManager = &levels;
        MicrobeParameterChanger changer;
        changer.parameter = MicrobeParameter::Speed;
        // This is added to the microbe's multiplier and not multiplied with it, so the tests
        // expect base + 0.5.
        changer.valueMultiplier = 0.5f;
        booster.microbeParameterChangers.push_back(changer);
        booster.OnEnable();
    }
    ~ParameterBooster() override {
        // The booster is disabled before the level manager it points to.
        booster.OnDisable();
        levels.OnDisable();
    }
    // The microbe is not the player's yet; a test has to pass it to SetCurrentMicrobe().
    Zorv::Microbes::Microbe& MakeMicrobe() {
        engine::GameObject& object = Make("Cell");
        object.AddComponent<TAPOwner>();
        object.AddComponent<Zorv::Mechanics::Injurable>();
        auto& motion = object.AddComponent<MicrobeMotion>();
        auto& microbe = object.AddComponent<Zorv::Microbes::Microbe>();
        microbe.motion = &motion;
        return microbe;
    }
    LevelManager levels;
    ParameterChangerBooster booster;
};

TEST_F(ParameterBooster, ARunningBoosterChangesEachNewPlayerMicrobeOnce) {
    Zorv::Microbes::Microbe& first = MakeMicrobe();
    const float base = first.SpeedMultiplier();
    // The booster starts with no current microbe, so it must leave the existing one alone and wait
    // for one to be announced.
    booster.Activate();
    EXPECT_FLOAT_EQ(first.SpeedMultiplier(), base) << "no player microbe yet";
    Zorv::Microbes::Microbe& player = MakeMicrobe();
    LevelManager::SetCurrentMicrobe(&player);
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), base + 0.5f);
    booster.Activate();
    // The booster is started again and the same microbe announced again. Either could add another
    // 0.5, which would show as base + 1.
    LevelManager::SetCurrentMicrobe(&player);
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), base + 0.5f) << "once, however often it is told";
    // Ending the booster must take back exactly what it added.
    booster.Deactivate();
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), base);
    LevelManager::SetCurrentMicrobe(&first);
    EXPECT_FLOAT_EQ(first.SpeedMultiplier(), base) << "an ended booster changes nothing";
    LevelManager::SetCurrentMicrobe(nullptr);
}

TEST_F(ParameterBooster, TheCurrentMicrobeIsChangedAtActivation) {
    Zorv::Microbes::Microbe& player = MakeMicrobe();
    // The order is the reverse of the test above: the microbe is current before the booster
    // starts, so the activation itself has to change it.
    LevelManager::SetCurrentMicrobe(&player);
    const float base = player.SpeedMultiplier();
    booster.Activate();
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), base + 0.5f);
    booster.Deactivate();
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), base);
    LevelManager::SetCurrentMicrobe(nullptr);
}

}  // namespace
