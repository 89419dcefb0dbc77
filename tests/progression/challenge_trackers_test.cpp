/*
 * Checks the trackers that turn events on microbes, items, food, hooks and skills into signals a
 * challenge can count. The fixture builds a player and an enemy, each with an item and a damage
 * dealer, and gathers the raised amounts in one list, so both values and order can be compared.
 * Trackers are given their references first, then a frame is stepped, and only then are the events
 * fired. Those bound to an item must serve the player alone and go away when the item belongs to
 * someone else. The last tests cover two plain gates that need no frame step: being dead, and
 * being switched on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/damagable.h"
#include "microbe/food.h"
#include "microbe/hook_up.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/action_after_death_tracker.h"
#include "progression/action_traker.h"
#include "progression/damagable_item_tracker.h"
#include "progression/food_player_tracker.h"
#include "progression/hook_tracker.h"
#include "progression/skill_tracker.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;
using namespace Zorv::Player::Progress::Trackers;

// The player's microbe and an enemy, each wearing an item with a damage dealer; what the
// trackers under test raise is recorded.
class ChallengeTrackers : public testsupport::HeadlessTest {
protected:
    ChallengeTrackers() {
        engine::BuildScope scope;
        player = &Make("Player").AddComponent<Microbe>();
        player->isPlayer = true;
        enemy = &Make("Enemy").AddComponent<Microbe>();
        playerItem = &MakeItem(*player, playerDealer);
        enemyItem = &MakeItem(*enemy, enemyDealer);
        victim = &Make("Victim").AddComponent<Injurable>();
    }

    // The dealer comes back through the reference parameter, so the fixture's field is filled in
    // the same call that returns the item. The item's owner and its list of dealers are linked by
    // hand here.
    Item& MakeItem(Microbe& owner, Damagable*& dealer) {
        engine::GameObject& object = Make(owner.gameObject().name + " Jaws");
        auto& item = object.AddComponent<Item>();
        item.microbe = &owner;
        dealer = &object.AddComponent<Damagable>();
        item.damagables.emplace_back(dealer);
        return item;
    }
    // Amounts from all trackers passed here land in the one list, in the order they are raised; a
    // test listening to two trackers cannot tell them apart by value alone.
    void Listen(Events::Invokers::FloatSignalInvoker& tracker) {
        tracker.OnEvent.AddListener([this](float value) { raised.push_back(value); });
    }

    Microbe* player = nullptr;
    Microbe* enemy = nullptr;
    Item* playerItem = nullptr;
    Item* enemyItem = nullptr;
    Damagable* playerDealer = nullptr;
    Damagable* enemyDealer = nullptr;
    Injurable* victim = nullptr;
    // An amount is 1 for a counted event, such as a kill or a catch, and otherwise the damage or
    // HP itself.
    std::vector<float> raised;
};

TEST_F(ChallengeTrackers, ThePlayersItemsHitsBecomeKillsAndDamage) {
    auto& kills = Make("Kills").AddComponent<DamagableItemTracker>();
    kills.item = playerItem;
    kills.damagables.emplace_back(playerDealer);
    // The tracker only relays the hit; whether it is counted as a kill, as damage or as both
    // depends on which checks are attached to its signal. The kill check is attached first, so it
    // speaks first for each hit.
    kills.OnDamaged.AddListener([&](Injurable* v, float d, float hp) { kills.OnCheckKill(v, d, hp); });
    kills.OnDamaged.AddListener([&](Injurable* v, float d, float hp) { kills.OnCheckDamage(v, d, hp); });
    Listen(kills);
    Step();
    // The arguments are the victim, the damage and the health left. With 6 left the kill check is
    // silent and the damage check raises 4; the next hit leaves 0, so it raises 1 for the kill and
    // then 6 for the damage.
    playerDealer->OnDamaged.Invoke(victim, 4.0f, 6.0f);
    playerDealer->OnDamaged.Invoke(victim, 6.0f, 0.0f);
    EXPECT_EQ(raised, (std::vector<float>{4.0f, 1.0f, 6.0f}));
}

TEST_F(ChallengeTrackers, BitingABodyAlreadyDeadIsNoKill) {
    auto& kills = Make("Kills").AddComponent<DamagableItemTracker>();
    kills.item = playerItem;
    kills.damagables.emplace_back(playerDealer);
    kills.OnDamaged.AddListener([&](Injurable* v, float d, float hp) { kills.OnCheckKill(v, d, hp); });
    Listen(kills);
    Step();
    victim->SetHealth(5.0f);
    // Damage is dealt for real here instead of firing the signal by hand, so the victim's own
    // health decides: 5 - 5 = 0 on this blow. The three bites that follow also find health at 0,
    // and must not be mistaken for further kills.
    playerDealer->Damage(victim, 5.0f);
    for (int frame = 0; frame < 3; ++frame) playerDealer->Damage(victim, 5.0f);
    EXPECT_EQ(raised, (std::vector<float>{1.0f})) << "the killing blow only, not the bites into the corpse";
}

TEST_F(ChallengeTrackers, ATrackerOnAnEnemysItemOrOnNoMicrobesRemovesItself) {
    auto& onEnemy = Make("On Enemy").AddComponent<DamagableItemTracker>();
    onEnemy.item = enemyItem;
    onEnemy.damagables.emplace_back(enemyDealer);
    // This one is given no item at all, so there is no microbe to ask whether it is the player.
    auto& unworn = Make("Unworn").AddComponent<DamagableItemTracker>();
    int relayed = 0;
    onEnemy.OnDamaged.AddListener([&](Injurable*, float, float) { ++relayed; });
    // The trackers are expected to be destroyed during the steps, so they are watched through
    // engine references that can report it; the plain C++ references must not be used afterwards.
    const engine::Ref<DamagableItemTracker> first(&onEnemy), second(&unworn);
    Step(2);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(second.IsAlive());
    // The dealer outlives the tracker, so firing it also shows that no listener was left behind on
    // it.
    enemyDealer->OnDamaged.Invoke(victim, 6.0f, 0.0f);
    EXPECT_EQ(relayed, 0);
}

TEST_F(ChallengeTrackers, FoodEatenByThePlayerIsToldAndItsHPRaised) {
    auto& food = Make("Food").AddComponent<Food>();
    food.hp = 7;
    auto& tracker = Make("Food Tracker").AddComponent<FoodPlayerTracker>();
    tracker.food = &food;
    std::vector<Microbe*> collected;
    tracker.OnPlayerCollect.AddListener([&](Microbe* eater) {
        // The eater is noted and handed on to the HP check, which raises the food's own 7 and not
        // a count of 1.
        collected.push_back(eater);
        tracker.OnTrackHP(eater);
    });
    Listen(tracker);
    Step();
    // The enemy eats first, so a tracker that ignored who was eating would put two entries in each
    // list.
    food.OnActivate.Invoke(enemy);
    food.OnActivate.Invoke(player);
    EXPECT_EQ(collected, (std::vector<Microbe*>{player}));
    EXPECT_EQ(raised, (std::vector<float>{7.0f}));
}

TEST_F(ChallengeTrackers, EachMicrobeThePlayersHookCatchesCountsOne) {
    player->gameObject().AddComponent<engine::Rigidbody2D>();
    // The hook hangs under the player's item, while both trackers watch this same hook. They
    // differ only in the item they are given, so that alone decides which of them stays.
    auto& hook = Make("Hook", &playerItem->transform()).AddComponent<HookUp>();
    hook.item = playerItem;
    auto& onPlayer = Make("Hooks").AddComponent<HookTracker>();
    onPlayer.hook = &hook;
    onPlayer.item = playerItem;
    auto& onEnemy = Make("Enemy Hooks").AddComponent<HookTracker>();
    onEnemy.hook = &hook;
    onEnemy.item = enemyItem;
    Listen(onPlayer);
    Listen(onEnemy);
    // The body sits on the enemy's own object, next to its Microbe; the rock has a body and
    // nothing else. That difference is what makes one catch count and the other not.
    auto& caught = enemy->gameObject().AddComponent<engine::Rigidbody2D>();
    auto& rock = Make("Rock").AddComponent<engine::Rigidbody2D>();
    Step();
    hook.Hook(&caught);
    // The first catch is let go before the next, so the rock is a catch of its own.
    hook.UnHook();
    hook.Hook(&rock);
    EXPECT_EQ(raised, (std::vector<float>{1.0f})) << "a rock is no microbe, and the enemy's tracker is gone";
}

TEST_F(ChallengeTrackers, OnlyTheListedSkillsActivationsAreTold) {
    SkillData listed, other;
    // Both actions belong to the same microbe and differ only in their skill data, of which the
    // tracker is given the first.
    for (SkillData* data : {&listed, &other}) {
        auto action = std::make_shared<SkillAction>();
        action->skill = data;
        player->skillActions.push_back(action);
    }
    auto& tracker = Make("Skills").AddComponent<SkillTracker>();
    tracker.microbe = player;
    tracker.skillDatas.emplace_back(&listed);
    int told = 0;
    tracker.OnSkillActivated.AddListener([&](Skill*) { ++told; });
    Step();
    // Both signals carry a null skill, so the tracker has to tell them apart by the action that
    // fired, not by the argument.
    player->skillActions[0]->OnActivate.Invoke(nullptr);
    player->skillActions[1]->OnActivate.Invoke(nullptr);
    EXPECT_EQ(told, 1);
    // Only the component is destroyed, not its object, and the step lets the removal take effect
    // before the listeners are counted. The action is held by the player and lives on, so a
    // listener left there would point at a destroyed tracker.
    engine::Destroy(&tracker);
    Step();
    EXPECT_EQ(player->skillActions[0]->OnActivate.GetListenerCount(), 0u)
        << "a removed tracker stops listening";
}

TEST_F(ChallengeTrackers, ADeedCountsAfterDeathOnlyOnceTheMicrobeIsDead) {
    auto& tracker = Make("After Death").AddComponent<ActionAfterDeathTracker>();
    tracker.microbe = player;
    int told = 0;
    tracker.OnActionAfterDeath.AddListener([&] { ++told; });
    tracker.Kill();
    EXPECT_EQ(told, 0) << "alive";
    // The earlier deed is not made up for at death: the count goes from 0 to 1 with the second
    // call, not to 2.
    player->OnDeath(nullptr, 10.0f);
    tracker.Kill();
    EXPECT_EQ(told, 1);
}

TEST_F(ChallengeTrackers, ADeedIsPassedOnOnlyWhileTracking) {
    auto& tracker = Make("Deed").AddComponent<ActionTraker>();
    int told = 0;
    tracker.OnTracked.AddListener([&] { ++told; });
    tracker.Track();
    // A deed done while tracking is off is dropped, not saved up; were it kept, switching back on
    // would bring the count to 3. The first call shows that tracking starts switched on.
    tracker.SetTracking(false);
    tracker.Track();
    tracker.SetTracking(true);
    tracker.Track();
    EXPECT_EQ(told, 2);
}

}  // namespace
