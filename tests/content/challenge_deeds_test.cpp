/*
 * Fires the events behind challenge deeds by hand and checks which challenges move and by how
 * much. Both fixtures keep one order: challenges are registered and made active, then the trackers
 * start as frames run, and after that a deed is invoked and progress is read back from the
 * challenges. DeedTrackers builds a small bench with its own challenges, so a deed that leaks into
 * another challenge shows up at once. MatchDeeds does the same with the shipped challenges in the
 * match scenes, where progress is compared with a snapshot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/challenge_data.h"
#include "content/challenge_screen.h"
#include "content/challenge_trackers.h"
#include "content/eating_data.h"
#include "content/food_templates.h"
#include "content/item_templates.h"
#include "content/play_data.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/display.h"
#include "microbe/damagable.h"
#include "microbe/food.h"
#include "microbe/hook_up.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/battle_results_tracker.h"
#include "progression/challenge.h"
#include "progression/hook_tracker.h"
#include "progression/multi_challenge_tracker.h"
#include "tests/support/headless.h"
#include "world/scene_controller.h"

namespace {

using content::ChallengeDeed;
using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;
using Zorv::Player::Progress::Challenges::Challenge;
using Zorv::Player::Progress::Results::BattleResultsTracker;

// Every challenge active, as if the menu had drawn it.
std::map<std::string, Challenge*> ActivateAll(const content::ChallengesSpec& spec) {
    // The map holds plain pointers and frees nothing. What Load returns is used at once, so the
    // challenges must be registered before this is called.
    std::map<std::string, Challenge*> challenges;
    for (const content::ChallengeSpec& challenge : spec.challenges) {
        auto* made = engine::Resources::Load<Challenge>(content::ChallengePath(challenge));
        made->SetActive(true);
        challenges[challenge.key] = made;
    }
    return challenges;
}

// One challenge per deed, the item deeds on the spike, and one more on the jaws.
content::ChallengesSpec OnePerDeed() {
    content::ChallengesSpec spec;
    spec.key = "Deeds";
    auto add = [&spec](const std::string& key, ChallengeDeed deed, const std::string& item = "") {
        content::ChallengeSpec& challenge = spec.challenges.emplace_back();
        // The size is read after the entry is added, so IDs run from 1: Kills gets 1 and
        // JawsDamage 10.
        challenge.id = static_cast<int>(spec.challenges.size());
        challenge.key = key;
        challenge.deed = deed;
        challenge.item = item;
        // Far above the largest amount in these tests, 6, so no challenge reaches its target and
        // progress shows the plain sum.
        challenge.target = 1000.0f;
    };
    add("Kills", ChallengeDeed::Kill);
    add("Damage", ChallengeDeed::Damage);
    add("KillsAfterDeath", ChallengeDeed::KillAfterDeath);
    add("Skills", ChallengeDeed::Skill);
    add("Food", ChallengeDeed::Food);
    add("FoodHP", ChallengeDeed::FoodHP);
    add("Hooks", ChallengeDeed::Hook);
    add("SpikeKills", ChallengeDeed::ItemKill, "Spike");
    add("SpikeDamage", ChallengeDeed::ItemDamage, "Spike");
    add("JawsDamage", ChallengeDeed::ItemDamage, "Jaws");
    return spec;
}

// The player's microbe with one skill, its results tracked, wearing the shipped spike, jaws and
// hook; an enemy wearing a spike; a piece of food of 3 HP; every challenge active.
class DeedTrackers : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        const content::ChallengesSpec spec = OnePerDeed();
        content::RegisterChallenges(spec);
        std::vector<std::string> errors;
        content::RegisterItems(content::LoadItems(errors));
        ASSERT_TRUE(errors.empty()) << errors.front();
        challenges = ActivateAll(spec);

        // Stays open until SetUp returns, so isPlayer, the skill, targetMicrobe and the items'
        // owners are filled in while the scope still holds.
        engine::BuildScope scope;
        player = &Make("Player").AddComponent<Microbe>();
        player->isPlayer = true;
        player->gameObject().AddComponent<engine::Rigidbody2D>();
        auto skill = std::make_shared<SkillAction>();
        // Points into the fixture, so skillData must outlive the player's use of it. Its default
        // activation counts as a skill used, unlike Permanent.
        skill->skill = &skillData;
        player->skillActions.push_back(skill);
        enemy = &Make("Enemy").AddComponent<Microbe>();
        enemyBody = &enemy->gameObject().AddComponent<engine::Rigidbody2D>();
        results = &player->gameObject().AddComponent<BattleResultsTracker>();
        results->targetMicrobe = player;
        // Attached while the player wears nothing; the trackers do not start until the test's
        // first steps, and by then the items are in place.
        content::AttachChallengeTrackers(*results);

        spike = &Wear("Spike", *player);
        jaws = &Wear("Jaws", *player);
        hook = Wear("Hook", *player).GetComponentInChildren<HookUp>();
        // The same template as the player's spike, so the owner is the one thing that can keep its
        // hits from counting.
        enemySpike = &Wear("Spike", *enemy);
        content::FoodSpec morsel;
        morsel.hp = 3;
        food = &content::BuildFood(Make("Morsel"), morsel);
        victim = &Make("Victim").AddComponent<Injurable>();
    }

    // The name must be that of a registered item. The owner is set by hand right after the copy is
    // made, before a step runs, so trackers on the item can tell whose it is when they start.
    Item& Wear(const std::string& name, Microbe& owner) {
        const engine::Template* made = content::ItemTemplate(name);
        EXPECT_NE(made, nullptr) << name;
        auto* item = engine::Instantiate(*made, &owner.transform()).GetComponent<Item>();
        item->microbe = &owner;
        return *item;
    }

public:  // the pieces each deed of the table acts on
    static Damagable& Bite(Item& item) { return *item.damagables.front(); }

    // Challenges at zero are left out, so comparing the whole map also proves that the others did
    // not move. Exact equality works because the amounts are small whole numbers.
    std::map<std::string, float> Moved() const {
        std::map<std::string, float> moved;
        for (const auto& [key, challenge] : challenges) {
            if (challenge->Progress() != 0.0f) moved[key] = challenge->Progress();
        }
        return moved;
    }

    SkillData skillData;
    std::map<std::string, Challenge*> challenges;
    Microbe* player = nullptr;
    Microbe* enemy = nullptr;
    engine::Rigidbody2D* enemyBody = nullptr;
    BattleResultsTracker* results = nullptr;
    Item* spike = nullptr;
    Item* jaws = nullptr;
    HookUp* hook = nullptr;
    Item* enemySpike = nullptr;
    Food* food = nullptr;
    Injurable* victim = nullptr;
};

struct DeedCase {
    const char* name;
    std::function<void(DeedTrackers&)> deed;
    std::map<std::string, float> moved;  // every challenge that moves, by how much
};

// Found by gtest through the parameter's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const DeedCase& row, std::ostream* out) {
    *out << row.name;
}

class EachDeed : public DeedTrackers, public ::testing::WithParamInterface<DeedCase> {};

TEST_F(DeedTrackers, APermanentSkillSwitchingOnIsNoSkillUsed) {
    SkillData permanent;
    // The two actions differ in activation. The fired one is invoked second and does count, which
    // shows that the tracker was listening while the permanent one was passed over.
    permanent.activationAction = SkillActivationAction::Permanent;
    auto always = std::make_shared<SkillAction>();
    always->skill = &permanent;
    auto fired = std::make_shared<SkillAction>();
    fired->skill = &skillData;
    Microbe& other = Make("Other Player").AddComponent<Microbe>();
    other.isPlayer = true;
    other.skillActions = {always, fired};
    auto& tracked = other.gameObject().AddComponent<BattleResultsTracker>();
    tracked.targetMicrobe = &other;
    content::AttachChallengeTrackers(tracked);
    Step(2);
    always->OnActivate.Invoke(nullptr);
    EXPECT_TRUE(Moved().empty());
    fired->OnActivate.Invoke(nullptr);
    EXPECT_EQ(Moved(), (std::map<std::string, float>{{"Skills", 1.0f}}));
}

TEST_P(EachDeed, MovesTheChallengesItFeedsAndNoOther) {
    Step(2);  // the trackers start, those on the enemy's item leave
    GetParam().deed(*this);
    EXPECT_EQ(Moved(), GetParam().moved);
}

// TrackAttack takes the damage and then the HP left: 5 with 0 left moves Kills by 1 and Damage by
// 5, while 5 with 10 left moves Damage alone.
INSTANTIATE_TEST_SUITE_P(
    ChallengeDeeds, EachDeed,
    ::testing::Values(
        DeedCase{"AHitThatKills",
                 [](DeedTrackers& fixture) { fixture.results->TrackAttack(fixture.victim, 5.0f, 0.0f); },
                 {{"Kills", 1.0f}, {"Damage", 5.0f}}},
        DeedCase{"AHitThatLeavesHP",
                 [](DeedTrackers& fixture) { fixture.results->TrackAttack(fixture.victim, 5.0f, 10.0f); },
                 {{"Damage", 5.0f}}},
        DeedCase{"AKillOnceDead",
                 [](DeedTrackers& fixture) {
                     // The death has to come first. The kill that follows then counts in three
                     // places: as a kill, as damage and as a kill after death.
                     fixture.player->OnDeath(nullptr, 100.0f);
                     fixture.results->TrackAttack(fixture.victim, 5.0f, 0.0f);
                 },
                 {{"Kills", 1.0f}, {"Damage", 5.0f}, {"KillsAfterDeath", 1.0f}}},
        DeedCase{"ASkillUsed",
                 [](DeedTrackers& fixture) { fixture.player->skillActions[0]->OnActivate.Invoke(nullptr); },
                 {{"Skills", 1.0f}}},
        DeedCase{"FoodThePlayerEats",
                 [](DeedTrackers& fixture) { fixture.food->OnActivate.Invoke(fixture.player); },
                 {{"Food", 1.0f}, {"FoodHP", 3.0f}}},
        DeedCase{"FoodAnEnemyEats",
                 [](DeedTrackers& fixture) { fixture.food->OnActivate.Invoke(fixture.enemy); },
                 {}},
        DeedCase{"AMicrobeHooked",
                 [](DeedTrackers& fixture) { fixture.hook->Hook(fixture.enemyBody); },
                 {{"Hooks", 1.0f}}},
        DeedCase{"ASpikeHitThatKills",
                 [](DeedTrackers& fixture) {
                     // The item's own event feeds the spike's challenges but not the general Kills
                     // and Damage, which the cases above move through TrackAttack.
                     DeedTrackers::Bite(*fixture.spike).OnDamaged.Invoke(fixture.victim, 6.0f, 0.0f);
                 },
                 {{"SpikeKills", 1.0f}, {"SpikeDamage", 6.0f}}},
        DeedCase{"AJawsHit",
                 [](DeedTrackers& fixture) {
                     DeedTrackers::Bite(*fixture.jaws).OnDamaged.Invoke(fixture.victim, 4.0f, 10.0f);
                 },
                 {{"JawsDamage", 4.0f}}},
        DeedCase{"AnEnemysSpikeHit",
                 [](DeedTrackers& fixture) {
                     // The same hit as the player's spike kill, 6 with 0 left, but from the
                     // enemy's copy: nothing moves.
                     DeedTrackers::Bite(*fixture.enemySpike).OnDamaged.Invoke(fixture.victim, 6.0f, 0.0f);
                 },
                 {}}),
    [](const ::testing::TestParamInfo<DeedCase>& row) { return std::string(row.param.name); });

TEST_F(DeedTrackers, ADeedWhoseChallengeTrackerIsGoneFeedsNothing) {
    // The trackers must have started before they are destroyed; otherwise the test would pass
    // without having tried the case.
    Step(2);
    for (auto* tracker :
         engine::FindObjectsOfType<Zorv::Player::Progress::Challenges::MultiChallengeTracker>())
        engine::Destroy(tracker);
    Step();
    results->TrackAttack(victim, 5.0f, 0.0f);
    player->skillActions[0]->OnActivate.Invoke(nullptr);
    food->OnActivate.Invoke(player);
    hook->Hook(enemyBody);
    Bite(*spike).OnDamaged.Invoke(victim, 6.0f, 0.0f);
    EXPECT_TRUE(Moved().empty());
}

// The shipped challenges, all active, fed from the player of each match scene.
class MatchDeeds : public testsupport::HeadlessTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        ASSERT_TRUE(content::RegisterAll().empty());
        std::vector<std::string> errors;
        shipped = content::LoadChallenges(errors);
        // Made active before the scene loads, so that they are already in play when the trackers
        // of the match start.
        challenges = ActivateAll(shipped);
        engine::SceneManager::LoadScene(GetParam());
        Step(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), GetParam());
        StepSeconds(0.5f);
        player = engine::GameObject::Find("Player")->GetComponent<Microbe>();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { UI::MainMenu::SceneController::sceneIsAlive = false; }

    // Keeps zeros, unlike Moved(): the match has been running, so a challenge may already have
    // progress, and the tests look at the difference.
    std::map<std::string, float> Progress() const {
        std::map<std::string, float> progress;
        for (const auto& [key, challenge] : challenges) progress[key] = challenge->Progress();
        return progress;
    }
    // Each shipped challenge moved by its deed's step, the others kept.
    void ExpectMovedBy(const std::map<std::string, float>& before,
                       const std::map<ChallengeDeed, float>& steps) {
        // Challenges that share a deed must move by the same step, and one whose deed has no step
        // must stay put: with Kill at 1, a kill challenge goes from 2 to 3 and a food challenge
        // stays at 2.
        for (const content::ChallengeSpec& spec : shipped.challenges) {
            const auto step = steps.find(spec.deed);
            EXPECT_FLOAT_EQ(challenges.at(spec.key)->Progress(),
                            before.at(spec.key) + (step == steps.end() ? 0.0f : step->second))
                << spec.key << " (" << content::DeedName(spec.deed) << ")";
        }
    }

    content::ChallengesSpec shipped;
    std::map<std::string, Challenge*> challenges;
    Microbe* player = nullptr;
};

TEST_P(MatchDeeds, ThePlayersKillsAndHooksFeedTheirChallenges) {
    auto* results = player->GetComponent<BattleResultsTracker>();
    ASSERT_NE(results, nullptr);
    HookUp* hook = nullptr;
    for (auto* tracker : engine::FindObjectsOfType<Zorv::Player::Progress::Trackers::HookTracker>()) {
        EXPECT_EQ(Item::OwnerOf(tracker->item), player) << "the enemies' hook trackers have left";
        hook = tracker->hook.Get();
    }
    ASSERT_NE(hook, nullptr) << "the player's skin wears a hook";
    auto& caught = Make("Caught").AddComponent<Microbe>().gameObject().AddComponent<engine::Rigidbody2D>();
    auto& victim = Make("Victim").AddComponent<Injurable>();
    // No frame runs between this snapshot and the comparison, so the match itself cannot add a hit
    // or a hook in the meantime.
    const std::map<std::string, float> before = Progress();

    results->TrackAttack(&victim, 5.0f, 0.0f);
    // Lets go of whatever the hook may have caught while the match ran, so the next call is a new
    // catch.
    hook->UnHook();
    hook->Hook(&caught);
    ExpectMovedBy(before,
                  {{ChallengeDeed::Kill, 1.0f}, {ChallengeDeed::Damage, 5.0f}, {ChallengeDeed::Hook, 1.0f}});
}

TEST_P(MatchDeeds, TheFoodThePlayerEatsAndTheSkillsItUsesFeedTheirChallenges) {
    const std::map<std::string, float> before = Progress();
    // Filled in as deeds are found, since the scenes differ: VirusEvent has neither food nor a
    // skill to fire, so there the map stays empty and nothing may move.
    std::map<ChallengeDeed, float> steps;
    const auto foods = engine::FindObjectsOfType<Food>();
    if (!foods.empty()) {
        foods.front()->OnActivate.Invoke(player);
        steps = {{ChallengeDeed::Food, 1.0f}, {ChallengeDeed::FoodHP, static_cast<float>(foods.front()->hp)}};
    }
    const SkillAction* fired = nullptr;
    for (const auto& action : player->skillActions) {
        // Permanent skills do not count as used, so one fired by the controller is looked for; the
        // break keeps the step at 1.
        if (action->skill->activationAction == SkillActivationAction::Controller) {
            action->OnActivate.Invoke(nullptr);
            fired = action.get();
            steps[ChallengeDeed::Skill] = 1.0f;
            break;
        }
    }
    const std::string scene = GetParam();
    // Compared both ways: food must be found in the two open matches and must be absent in the
    // other two scenes.
    EXPECT_EQ(!foods.empty(), scene == "Play" || scene == "PlayBattleRoyal")
        << "food floats in the open matches";
    EXPECT_EQ(fired != nullptr, scene != "VirusEvent") << "the boss fight is fought without skills";
    ExpectMovedBy(before, steps);
}

INSTANTIATE_TEST_SUITE_P(ChallengeDeeds, MatchDeeds,
                         ::testing::Values("Play", "PlayBattleRoyal", "PlayVC", "VirusEvent"),
                         [](const ::testing::TestParamInfo<const char*>& scene) {
                             return std::string(scene.param);
                         });

}  // namespace
