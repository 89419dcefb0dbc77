/*
 * Plays out hits, kills and goals by hand and checks what two result trackers make of them. The
 * first fixture fires the damage events of a microbe's items, or deals real damage, and compares
 * the sum, the kill count and the order in which the tracker raises its own events. The second
 * infects hosts with viruses to see which contestant is credited with a goal. The usual opening is
 * a frame step followed by the microbe's skin-built event, after which a tracker is expected to
 * listen to its sources.
 */
#include "progression/battle_results_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/localization.h"
#include "engine/ui/text.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "progression/vc_results_tracker.h"
#include "tests/support/headless.h"
#include "tests/support/phrases.h"
#include "world/game_log.h"
#include "world/score.h"
#include "world/virus.h"
#include "world/virus_host.h"

namespace {

using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::Results::BattleResultsTracker;

// A microbe wearing one item with two damage dealers, and a tracker on it.
class ResultsTracking : public testsupport::HeadlessTest {
protected:
    ResultsTracking() {
        engine::BuildScope scope;
        microbe = &Make("Player").AddComponent<Microbe>();
        AddItem("Jaws", 2);
        tracker = &Make("Results").AddComponent<BattleResultsTracker>();
        tracker->targetMicrobe = microbe;
        tracker->OnDamage.AddListener(
            [this](float total) { heard.push_back("damage " + std::to_string(total)); });
        tracker->OnSingleDamage.AddListener(
            [this](float hit) { heard.push_back("hit " + std::to_string(hit)); });
        tracker->OnKill.AddListener([this](int count) { heard.push_back("kills " + std::to_string(count)); });
        tracker->OnSingleKill.AddListener([this] { heard.push_back("kill"); });
    }

    // Puts all dealers on one object and records each both in the item, where the tracker has to
    // find it, and in dealers, where the tests do. The constructor's item fills dealers[0] and
    // dealers[1], so an item added later starts at dealers[2].
    void AddItem(const std::string& name, int dealerCount) {
        engine::GameObject& object = Make(name);
        auto& item = object.AddComponent<Zorv::Microbes::Items::Item>();
        for (int i = 0; i < dealerCount; ++i) {
            auto& dealer = object.AddComponent<Damagable>();
            item.damagables.emplace_back(&dealer);
            dealers.push_back(&dealer);
        }
        // Appending the place raises no event here, so a test that adds an item later has to call
        // SkinBuilt() before the item's hits count.
        microbe->places.push_back({nullptr, &item, Zorv::Microbes::ItemPlaceType::Internal});
    }
    // What the skin builder raises once the items are on.
    void SkinBuilt() { microbe->OnSkinInitialized.Invoke(microbe, nullptr); }

    // Each call makes a new object, even for a name used before; a test that hits one victim
    // several times must keep the reference.
    Injurable& Victim(const std::string& name) { return Make(name).AddComponent<Injurable>(); }

    Microbe* microbe = nullptr;
    BattleResultsTracker* tracker = nullptr;
    std::vector<Damagable*> dealers;
    // The tracker's events as text, in the order raised. std::to_string prints a float with six
    // decimals, hence "10.000000" in the expectations.
    std::vector<std::string> heard;
};

TEST_F(ResultsTracking, HitsOfEveryDealerAddUpOnceTheSkinIsBuilt) {
    Step();
    // The dealer exists but the tracker does not listen to it yet, so this hit must leave no trace
    // in the sum or in heard.
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 10.0f, 50.0f);
    EXPECT_EQ(tracker->Damage(), 0.0f) << "the skin is not built yet";
    SkinBuilt();
    // Raised twice on purpose. If the second event subscribed to the dealers again, the two hits
    // below would add up to 25 instead of 10 + 2.5 = 12.5.
    SkinBuilt();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 10.0f, 50.0f);
    dealers[1]->OnDamaged.Invoke(&Victim("Enemy 2"), 2.5f, 10.0f);
    EXPECT_FLOAT_EQ(tracker->Damage(), 12.5f) << "a second build does not count a dealer twice";
    EXPECT_EQ(tracker->Kills(), 0);
    // For each hit the new total is announced before the single hit, and a hit that does not kill
    // announces nothing about kills.
    EXPECT_EQ(heard, (std::vector<std::string>{"damage 10.000000", "hit 10.000000", "damage 12.500000",
                                               "hit 2.500000"}));
}

TEST_F(ResultsTracking, AHitThatLeavesNoHPKillsUnlessItDidNoDamage) {
    struct Case {
        float damage;
        float restHP;
        int kills;
    };
    Step();
    SkinBuilt();
    int expected = 0;
    // The count runs 1, 1, 2, 2 over the four cases: zero damage on a body at 0 HP is no kill,
    // health below zero is as dead as exactly zero, and 0.1 HP is still alive.
    for (const Case& c :
         std::vector<Case>{{5.0f, 0.0f, 1}, {0.0f, 0.0f, 0}, {5.0f, -3.0f, 1}, {5.0f, 0.1f, 0}}) {
        tracker->TrackAttack(&Victim("Enemy"), c.damage, c.restHP);
        expected += c.kills;
        EXPECT_EQ(tracker->Kills(), expected) << c.damage << " damage leaving " << c.restHP << " HP";
    }
}

TEST_F(ResultsTracking, ASkinBuiltBeforeTheFirstFrameIsTakenThenAndLaterItemsWhenTheyCome) {
    microbe->asyncAttachingDelay = 0.0f;
    // The skin is initialised before any frame has run and the test raises no event itself, so the
    // tracker must pick up the dealers during Step().
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    Step();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 4.0f, 50.0f);
    EXPECT_FLOAT_EQ(tracker->Damage(), 4.0f);
    AddItem("Needle", 1);
    // The tracker has already taken one skin; this later event must still bring in the new item's
    // dealer, so that 4 + 1 makes 5.
    SkinBuilt();
    dealers[2]->OnDamaged.Invoke(&Victim("Enemy 1"), 1.0f, 50.0f);
    EXPECT_FLOAT_EQ(tracker->Damage(), 5.0f);
}

TEST_F(ResultsTracking, EachKillPutsTheVictimsNameInTheFeed) {
    {
        engine::BuildScope scope;
        testsupport::MakeEnglishPhrases({{"KillLine", "You killed {0}"}});
        auto& feed = Make("Feed").AddComponent<UI::Logs::GameLog>();
        // The feed builds its lines from this template. The phrase name leads to "You killed {0}",
        // where the victim's object name fills the placeholder.
        feed.killMessageOriginal = engine::Template("Kill Line", [](engine::GameObject& root) {
            root.AddComponent<engine::Text>();
            root.AddComponent<UI::Logs::LogMessage>().SetPhraseName("KillLine");
        });
    }
    Step();
    SkinBuilt();
    dealers[1]->OnDamaged.Invoke(&Victim("Enemy 3"), 30.0f, 0.0f);
    // This hit leaves 20 HP, so it must add no line; the feed ends up with one child for two hits.
    dealers[1]->OnDamaged.Invoke(&Victim("Enemy 4"), 30.0f, 20.0f);
    engine::Transform& feed = UI::Logs::GameLog::Instance()->transform();
    ASSERT_EQ(feed.children().size(), 1u);
    EXPECT_EQ(feed.children()[0]->gameObject().GetComponent<engine::Text>()->text(), "You killed Enemy 3");
    EXPECT_EQ(tracker->MicrobeName(), "Player");
}

// The fixture makes no GameLog, so Instance() is null while the kill is handled; the count must
// not depend on a feed being there.
TEST_F(ResultsTracking, AKillWithoutAFeedIsStillCounted) {
    Step();
    SkinBuilt();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 30.0f, 0.0f);
    EXPECT_EQ(tracker->Kills(), 1);
    EXPECT_EQ(UI::Logs::GameLog::Instance(), nullptr);
}

TEST_F(ResultsTracking, AKillingBlowCountsOnceHoweverOftenTheBodyIsHitAgain) {
    Step();
    SkinBuilt();
    Injurable& victim = Victim("Enemy");
    victim.SetMaxHealth(10.0f);
    victim.SetHealth(10.0f);
    // Goes through Damage() rather than the event, so the victim's health takes part: 10 - 4
    // leaves 6, and 6 - 6 leaves exactly 0, which is the kill.
    dealers[0]->Damage(&victim, 4.0f);
    dealers[0]->Damage(&victim, 6.0f);
    ASSERT_EQ(victim.Health(), 0.0f) << "the second hit leaves exactly nothing";
    EXPECT_EQ(tracker->Kills(), 1);
    // Hits a body already at zero. The total stays at 4 + 6 = 10, so the 5 is not counted as
    // damage either.
    dealers[1]->Damage(&victim, 5.0f);
    EXPECT_EQ(tracker->Kills(), 1) << "a dead body takes no damage, so no second kill";
    EXPECT_FLOAT_EQ(tracker->Damage(), 10.0f);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "kill"), 1);
}

using Zorv::Mechanics::Scores::Score;
using Zorv::Mechanics::VirusCarrier::Virus;
using Zorv::Mechanics::VirusCarrier::VirusHost;
using Zorv::Player::Progress::Results::VCResultsTracker;

// Two virus-carrier contestants, each a host with a tracker; the transporting and the
// attacking virus of the match, and an enemy base's host for the attacking virus.
class GoalTracking : public testsupport::HeadlessTest {
protected:
    struct Contestant {
        Microbe* microbe = nullptr;
        VirusHost* host = nullptr;
        VCResultsTracker* tracker = nullptr;
    };

    GoalTracking() {
        engine::BuildScope scope;
        transporting = &Make("Transporting").AddComponent<Virus>();
        attacking = &Make("Attacking").AddComponent<Virus>();
        base = &Make("Base").AddComponent<VirusHost>();
        player = MakeContestant("Player");
        other = MakeContestant("Other");
    }

    // Both contestants share the same two viruses, so who scores depends only on whose host
    // carries the transporting one. The tracker is not given its host; the goal test checks that
    // it finds the one beside its microbe.
    Contestant MakeContestant(const std::string& name) {
        engine::GameObject& object = Make(name);
        Contestant c;
        c.microbe = &object.AddComponent<Microbe>();
        c.host = &object.AddComponent<VirusHost>();
        c.tracker = &object.AddComponent<VCResultsTracker>();
        c.tracker->targetMicrobe = c.microbe;
        c.tracker->transporting = transporting;
        c.tracker->attacking = attacking;
        c.tracker->scoreKills = &object.AddComponent<Score>();
        c.tracker->scoreGoals = &object.AddComponent<Score>();
        return c;
    }
    // The attacking virus lands on the enemy base and goes back to the centre.
    void Shoot() {
        base->Infect(attacking);
        // Frees the virus again, so that every shot starts from the same state.
        base->UnInfectAll();
    }

    Virus* transporting = nullptr;
    Virus* attacking = nullptr;
    VirusHost* base = nullptr;
    Contestant player;
    Contestant other;
};

TEST_F(GoalTracking, AGoalIsTheAttackingVirusHostedWhileThisMicrobeCarriesTheOther) {
    std::vector<int> announced;
    int singles = 0;
    player.tracker->OnGoalsChanged.AddListener([&](int goals) { announced.push_back(goals); });
    player.tracker->OnSingleGoal.AddListener([&] { ++singles; });
    Step();
    player.microbe->OnSkinInitialized.Invoke(player.microbe, nullptr);
    other.microbe->OnSkinInitialized.Invoke(other.microbe, nullptr);
    // The player's skin is reported a second time; a tracker that subscribed again would announce
    // each goal twice.
    player.microbe->OnSkinInitialized.Invoke(player.microbe, nullptr);
    EXPECT_EQ(player.tracker->Host(), player.host);

    Shoot();
    EXPECT_EQ(player.tracker->Goals(), 0) << "nobody carries the transporting virus";
    player.host->Infect(transporting);
    Shoot();
    Shoot();
    // The virus passes to the other contestant without being taken from the player first. The next
    // shot must then count for the other only, and the player stays at 2.
    other.host->Infect(transporting);
    Shoot();
    EXPECT_EQ(announced, (std::vector<int>{1, 2})) << "a second skin build does not listen twice";
    EXPECT_EQ(singles, 2);
    EXPECT_EQ(other.tracker->Goals(), 1);
}

TEST_F(GoalTracking, AGoneHostScoresNoGoal) {
    Step();
    player.microbe->OnSkinInitialized.Invoke(player.microbe, nullptr);
    engine::Destroy(player.host);
    // Lets the destruction go through before the shot. Nobody carries the transporting virus
    // either, so both sides of the comparison are empty.
    Step();
    Shoot();
    EXPECT_EQ(player.tracker->Goals(), 0) << "a gone host and a free virus are not the same host";
}

TEST_F(GoalTracking, TheScoreIsKillsPlusGoalsAndAMissingCounterCountsNothing) {
    player.tracker->scoreKills->SetNumber(3);
    player.tracker->scoreGoals->SetNumber(4);
    EXPECT_EQ(player.tracker->Score(), 7);
    // The counter disappears while the tracker still refers to it. It must then read as 0, which
    // leaves 3 + 0 = 3.
    engine::Destroy(player.tracker->scoreGoals.Get());
    Step();
    EXPECT_EQ(player.tracker->ScoreGoals(), 0);
    EXPECT_EQ(player.tracker->Score(), 3);
}

}  // namespace
