/*
 * Takes microbes through their life in a small live scene: level, HP and skin at start, HP hints,
 * death, drops, removal and revival, rewards, talents, and edits of shape and items. The tests
 * share a fixture whose level manager is handed to a microbe before its first frame, since the
 * start of the microbe reads it. The usual path is to make a microbe, fill its fields, step the
 * engine, act on it, step again where the effect needs a frame or a wait, and read the result. The
 * scene-alive flag is static, so it is raised before a test and lowered after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/soft_body.h"
#include "content/text_hint_template.h"
#include "customisation/item_attachment.h"
#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/text_mesh.h"
#include "engine/store/preference_store.h"
#include "foundation/instance_manager.h"
#include "foundation/text_hint.h"
#include "microbe/item_data.h"
#include "microbe/manual_hp.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/scene_controller.h"

namespace {

using engine::Color;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::LevelManager;
using namespace Zorv::Microbes::Skins;

// A live scene with a camera over the origin, the floating-hint template and a level manager.
class MicrobeLife : public microbetest::MicrobeTest {
protected:
    // The hint template has to be registered before it can be loaded. The instance placed in the
    // scene is the one that Hints and LastHint leave out. The level manager is a plain member of
    // the fixture, so its OnEnable is called by hand.
    void SetUp() override {
        UI::MainMenu::SceneController::sceneIsAlive = true;
        engine::Display::UseNull({1000, 500});
        auto& cameraObject = Make("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(10.0f);
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        content::RegisterTextHint();
        engine::Instantiate(*engine::Resources::LoadTemplate(content::kTextHintPath));
        levels.OnEnable();
    }
    // The flag is static and would otherwise stay true for the next test in the same process.
    void TearDown() override { UI::MainMenu::SceneController::sceneIsAlive = false; }

    // A microbe that takes its level from the level manager, not yet started.
    Microbe& Player(float hp = 100.0f) {
        Microbe& made = MakeMicrobe("Cell", {.physics = true, .hp = hp});
        // The manager and the player flag are set before the first Step, because the start of the
        // microbe reads them. Tests add a skin editor or a talent tree in the same gap.
        made.levelManager = &levels;
        made.isPlayer = true;
        return made;
    }

    // The texts of the hints spawned so far.
    static std::vector<std::string> Hints() {
        std::vector<std::string> texts;
        for (auto* hint : engine::FindObjectsOfType<Effects::TextHint>()) {
            // The template is itself a TextHint in the scene. Without this check a test that
            // expects no hints would find one.
            if (hint != Effects::TextHint::template_.Get() && hint->text) texts.push_back(hint->text->text());
        }
        return texts;
    }
    // Takes the last entry of the search as the newest hint. The result is null when nothing but
    // the template is there, so a test asserts on it before the first read.
    static Effects::TextHint* LastHint() {
        auto hints = engine::FindObjectsOfType<Effects::TextHint>();
        return hints.empty() || hints.back() == Effects::TextHint::template_.Get() ? nullptr : hints.back();
    }

    LevelManager levels;
};

// The rows follow one rule. A player at level 0 meets the draw itself, 0 to 2. A higher level p
// gives the window p - 1 to p + 1, shifted down where it would pass the last entry; the draw picks
// from it and a negative result becomes 0. Player 8 with 10 entries and draw 2 gives 7 + 2 = 9.
// Player 9 would reach 10, so its window becomes 7 to 9 and draw 0 gives 7.
struct EnemyLevelCase {
    int playerLevel;
    int entries;
    int draw;  // the uniform 0, 1 or 2
    // Can lie past the last set: a level 0 player with one entry and draw 2 meets level 2.
    int expected;
    // The smaller of the expected level and entries - 1, so level 2 with two sets is dressed from
    // set 1.
    int set;  // the skin set it is dressed from
};

class EnemyLevel : public MicrobeLife, public ::testing::WithParamInterface<EnemyLevelCase> {};

TEST_P(EnemyLevel, FollowsThePlayersLevelWithinTheCollection) {
    const EnemyLevelCase c = GetParam();
    levels.SetLevelID(c.playerLevel);
    SkinCollection collection;
    // The collection is given the bare address of an editor. Holding the editors by pointer keeps
    // those addresses valid while this vector grows.
    std::vector<std::unique_ptr<SkinEditor>> sets;
    for (int i = 0; i < c.entries; ++i) {
        sets.push_back(std::make_unique<SkinEditor>());
        sets.back()->skins.push_back(std::make_shared<Skin>());
        collection.skinData.emplace_back(sets.back().get());
    }
    Microbe& enemy = MakeMicrobe("Enemy");
    enemy.levelManager = &levels;
    enemy.skinCollection = &collection;
    // With no delay the skin is in place within the single Step below.
    enemy.asyncAttachingDelay = 0.0f;
    foundationtest::ScriptedDraws draws;
    // Aims at the middle of a third: draws 0, 1 and 2 become 1/6, 1/2 and 5/6, and three times
    // that, rounded down, is the draw again. The added half keeps rounding from tipping the value
    // into a neighbouring third.
    draws.Push((c.draw + 0.5) / 3.0);
    Step();
    EXPECT_EQ(enemy.Level(), c.expected);
    EXPECT_EQ(enemy.Skin(), sets[static_cast<size_t>(c.set)]->skins[0].get())
        << "the enemy is dressed from the set of its level, or the last set";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyLevel,
    ::testing::Values(EnemyLevelCase{0, 10, 0, 0, 0}, EnemyLevelCase{0, 10, 2, 2, 2},
                      EnemyLevelCase{5, 10, 1, 5, 5}, EnemyLevelCase{8, 10, 2, 9, 9},
                      EnemyLevelCase{9, 10, 0, 7, 7}, EnemyLevelCase{9, 10, 2, 9, 9},
                      // Few sets: the level is the rule's, raised to 0; only the set is kept in range.
                      EnemyLevelCase{5, 3, 2, 2, 2}, EnemyLevelCase{5, 2, 0, 0, 0},
                      EnemyLevelCase{5, 2, 2, 1, 1}, EnemyLevelCase{0, 2, 2, 2, 1},
                      EnemyLevelCase{0, 1, 1, 1, 0}, EnemyLevelCase{0, 1, 2, 2, 0},
                      EnemyLevelCase{5, 1, 2, 0, 0}));

// The level comes from the draw and not from the number of sets, so one set still gives levels 0,
// 1 and 2, all dressed from that set. The random select mode has a single set to choose from and
// must not disturb the level.
TEST_F(MicrobeLife, WithOneSetPickedAtRandomALevelZeroPlayerMeetsLevelsZeroToTwo) {
    SkinEditor set;
    set.skins.push_back(std::make_shared<Skin>());
    SkinCollection collection;
    collection.skinDefaultSelectMode = SkinSelectMode::Random;
    collection.skinData.emplace_back(&set);
    std::vector<int> met;
    for (int draw = 0; draw < 3; ++draw) {
        Microbe& enemy = MakeMicrobe("Enemy");
        enemy.levelManager = &levels;
        enemy.skinCollection = &collection;
        enemy.asyncAttachingDelay = 0.0f;
        foundationtest::ScriptedDraws draws;
        draws.Push((draw + 0.5) / 3.0);
        Step();
        met.push_back(enemy.Level());
        EXPECT_EQ(enemy.Skin(), set.skins[0].get());
        // The enemy is removed and a frame is run, so the next round starts without it. The
        // scripted draws are also made anew in each round, so a round depends on its own draw
        // alone.
        engine::Destroy(&enemy.gameObject());
        Step();
    }
    EXPECT_EQ(met, (std::vector<int>{0, 1, 2}));
}

// The second of two skins is made current, so a player that simply took the first one would fail
// here.
TEST_F(MicrobeLife, ThePlayerTakesTheLevelManagersLevelAndItsCurrentSkin) {
    levels.SetLevelID(6);
    SkinEditor editor;
    editor.skins = {std::make_shared<Skin>(), std::make_shared<Skin>()};
    editor.SetSkinID(1);
    Microbe& player = Player();
    player.skinEditor = &editor;
    Step();
    EXPECT_EQ(player.Level(), 6);
    EXPECT_EQ(player.Skin(), editor.skins[1].get());
}

// Four levels add 4 * 5 = 20 to the maximum and to the current HP alike, 100 to 120. A gain of 20
// is well above what the HP watch reports, so the empty list shows that the start-up bonus is kept
// out of the watch.
TEST_F(MicrobeLife, EachLevelAddsFiveHPAndFiveMaximumHP) {
    levels.SetLevelID(4);
    Microbe& player = Player(100.0f);
    Step();
    EXPECT_FLOAT_EQ(Health(player).MaxHealth(), 120.0f);
    EXPECT_FLOAT_EQ(Health(player).Health(), 120.0f);
    EXPECT_TRUE(Hints().empty()) << "the start-up HP shows no hint";
}

// ForceInitialize does the work of the start at once, before any frame: 50 + 2 * 5 = 60. A
// repeated bonus, from the second call or from the engine's own start in the first frame, would
// show as 70.
TEST_F(MicrobeLife, ForceInitializeStartsTheMicrobeOnce) {
    levels.SetLevelID(2);
    Microbe& player = Player(50.0f);
    player.ForceInitialize();
    EXPECT_FLOAT_EQ(Health(player).MaxHealth(), 60.0f);
    player.ForceInitialize();
    Step();
    EXPECT_FLOAT_EQ(Health(player).MaxHealth(), 60.0f)
        << "neither a second call nor the first frame adds again";
}

// The watch compares the HP with its value at the last hint, not at the last check, and cuts the
// decimals of what it shows. Losses of 1 and 0.5 add up to 1.5 and show as "-1 hp". After a shown
// loss of 3, the silent 0.5 and the next 2 make 2.5 and show as "-2 hp".
struct HPChangeCase {
    const char* name;
    std::vector<float> changes;  // applied one HP-watch period apart
    // In the order they appear; empty when the change never passes one HP.
    std::vector<std::string> hints;
};

class HPChangeHints : public MicrobeLife, public ::testing::WithParamInterface<HPChangeCase> {};

TEST_P(HPChangeHints, ShowChangesOfMoreThanOneHP) {
    Microbe& player = Player(100.0f);
    Step();
    // The higher maximum leaves room for the gain of 5.5 above the starting 100. The watch is
    // restarted afterwards, so that the checks begin from the HP as it stands after this set-up.
    Health(player).SetMaxHealth(200.0f);
    player.RestartHPChecking();
    for (float change : GetParam().changes) {
        Health(player).Health(Health(player).Health() + change);
        // Long enough for a check of the watch, so each change is judged before the next one is
        // added.
        StepSeconds(0.3f);
    }
    EXPECT_EQ(Hints(), GetParam().hints);
}

INSTANTIATE_TEST_SUITE_P(Table, HPChangeHints,
                         ::testing::Values(HPChangeCase{"LossTruncatedTowardZero", {-12.7f}, {"-12 hp"}},
                                           HPChangeCase{"GainWithAPlus", {5.5f}, {"+5 hp"}},
                                           HPChangeCase{"OneHPIsNotEnough", {-1.0f}, {}},
                                           HPChangeCase{"SmallLossesAddUp", {-1.0f, -0.5f}, {"-1 hp"}},
                                           HPChangeCase{"OnlyTheChangeSinceTheLastHint",
                                                        {-3.0f, -0.5f, -2.0f},
                                                        {"-3 hp", "-2 hp"}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The second change is a gain of 30 from the 50 last shown, though 80 is still below the starting
// 100. Its green colour shows that the watch moved on to 50 with the first hint.
TEST_F(MicrobeLife, HintsHaveTheColourOfTheChange) {
    Microbe& player = Player(100.0f);
    Step();
    Health(player).Health(50.0f);
    StepSeconds(0.3f);
    ASSERT_NE(LastHint(), nullptr);
    EXPECT_EQ(LastHint()->text->color(), (Color{0.89f, 0.34f, 0.34f, 1.0f}));
    Health(player).Health(80.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(LastHint()->text->color(), (Color{0.32f, 0.74f, 0.29f, 1.0f}));
}

// A difference of exactly 1 is not more than 1, so the watched value stays at 100. This is what
// lets small losses add up: if it moved to 99, a steady loss of one HP per check would never be
// shown.
TEST_F(MicrobeLife, LosingOneHPLeavesTheWatchedHPAsItWas) {
    Microbe& player = Player(100.0f);
    Step();
    Health(player).Health(99.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(player.WatchedHP(), 100.0f);
}

// CheckHPCritical shows its hint at once, without waiting for the watch, and must also bring the
// watched HP up to date. The 0.6 seconds give the ordinary watch time to find the same loss of 30
// again, which would make a second hint.
TEST_F(MicrobeLife, ACriticalHitShowsOneBigHintAndNoSecond) {
    Microbe& player = Player(100.0f);
    Step();
    Health(player).Health(70.0f);
    player.CheckHPCritical();
    ASSERT_NE(LastHint(), nullptr);
    EXPECT_EQ(LastHint()->text->text(), "-30 hp");
    EXPECT_EQ(LastHint()->text->fontSize(), 52) << "1.3 times the template's 40";
    EXPECT_EQ(LastHint()->text->color(), (Color{0.95f, 0.3f, 0.3f, 1.0f}));
    StepSeconds(0.6f);
    EXPECT_EQ(Hints().size(), 1u);
}

// Maximum and current HP both rise by 50, which the watch would report as "+50 hp". The restart
// takes the present HP as the new starting point.
TEST_F(MicrobeLife, AChangeOfMaximumHPThroughTheWatchsRestartShowsNothing) {
    Microbe& player = Player(100.0f);
    Step();
    Health(player).SetMaxHealth(150.0f);
    Health(player).Health(150.0f);
    player.RestartHPChecking();
    StepSeconds(0.6f);
    EXPECT_TRUE(Hints().empty());
}

// A microbe with one drop of each kind, each falling for sure.
class MicrobeDeath : public MicrobeLife {
protected:
    // The Step comes last, so drops and listeners are in place when the cell starts. The two drops
    // differ in atOnce: true falls at death, false at removal, and their names let a test count
    // them apart.
    void SetUp() override {
        MicrobeLife::SetUp();
        cell.drop.push_back(DropOf("AtDeath", true));
        cell.drop.push_back(DropOf("AtRemoval", false));
        // The counters outlive the fixture: the run, and its last signals, end after it.
        cell.OnDeathEvent.AddListener([count = deaths](Microbe*) { ++*count; });
        cell.OnDestroyEvent.AddListener([count = destroyed](Microbe*) { ++*count; });
        Step();
    }
    // The template builds an empty object, since the tests just count drops by name. A chance of 1
    // takes luck out of the result.
    static ::Drop DropOf(const std::string& name, bool atOnce) {
        ::Drop entry;
        entry.obj = engine::Template(name, [](engine::GameObject&) {});
        entry.chance = 1.0f;
        entry.atOnce = atOnce;
        return entry;
    }
    // The comparison adds 1 for a matching name and 0 otherwise. It works for drops because a
    // spawned object carries the name of its template.
    static int Count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* object : engine::Runtime::Current().AllObjects()) n += object->name == name;
        return n;
    }
    // Far more than the 100 HP of the cell, so one hit kills.
    void Kill() { Health(cell).Damage(1000.0f); }

    // Made while the fixture is constructed, before SetUp runs. This works because the level
    // manager, a base member, already exists, and because the microbe merely gets its fields here
    // and starts at the first Step.
    Microbe& cell = Player();
    std::shared_ptr<int> deaths = std::make_shared<int>(0);
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
};

// Death raises the drag to 5, which slows the body down instead of stopping it dead. The second
// death signal goes straight to OnDeath, past the health component, so it is the microbe itself
// that must ignore it.
TEST_F(MicrobeDeath, DeathDropsItsDropsOnceAndTheBodyGlidesToAStop) {
    Kill();
    EXPECT_FALSE(cell.IsAlive());
    EXPECT_EQ(*deaths, 1);
    EXPECT_EQ(Count("AtDeath"), 1);
    EXPECT_EQ(Count("AtRemoval"), 0);
    EXPECT_FLOAT_EQ(cell.GetComponent<engine::Rigidbody2D>()->drag(), 5.0f);

    cell.OnDeath(&Health(cell), 0.0f);
    EXPECT_EQ(*deaths, 1) << "a second death signal while dead changes nothing";
    EXPECT_EQ(Count("AtDeath"), 1);
}

// A revival has to undo all that death did: the dead state, the drag, the lost HP and the mark
// that the drops have fallen. Without the last one the second death would leave the count at 1.
TEST_F(MicrobeDeath, AfterReviveTheNextDeathDropsAgain) {
    Kill();
    cell.Revive();
    Health(cell).ResetInjurable();
    EXPECT_TRUE(cell.IsAlive());
    EXPECT_FLOAT_EQ(cell.GetComponent<engine::Rigidbody2D>()->drag(), 0.0f);
    EXPECT_FLOAT_EQ(Health(cell).Health(), Health(cell).MaxHealth());
    Kill();
    EXPECT_EQ(*deaths, 2);
    EXPECT_EQ(Count("AtDeath"), 2);
}

// The removal drop is made inside DestroySelf, so it can be counted before any frame has run. The
// cell itself is looked for after the Step, when the destruction has been carried out.
TEST_F(MicrobeDeath, RemovedAtOnceInALiveSceneItDropsItsRemovalDrops) {
    Kill();
    cell.DestroySelf(0.0f);
    EXPECT_EQ(Count("AtRemoval"), 1);
    EXPECT_TRUE(log().Contains("Cell dies after 0"));
    Step();
    EXPECT_EQ(engine::GameObject::Find("Cell"), nullptr);
    EXPECT_EQ(*destroyed, 1);
}

// The flag falls between death and removal. The removal still takes place; it is the drop alone
// that is held back.
TEST_F(MicrobeDeath, NothingDropsOnceTheSceneIsNoLongerAlive) {
    Kill();
    UI::MainMenu::SceneController::sceneIsAlive = false;
    cell.DestroySelf(0.0f);
    Step(2);
    EXPECT_EQ(Count("AtRemoval"), 0);
    EXPECT_EQ(engine::GameObject::Find("Cell"), nullptr);
}

// The checks fall 0.1 seconds on either side of the two-second delay, at 1.9 and 2.1, so the
// rounding of the frame time cannot decide the result.
TEST_F(MicrobeDeath, ADelayedRemovalDropsWhenItsTimeComes) {
    Kill();
    cell.DestroySelf(2.0f);
    StepSeconds(1.9f);
    EXPECT_EQ(Count("AtRemoval"), 0);
    EXPECT_NE(engine::GameObject::Find("Cell"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(Count("AtRemoval"), 1);
    EXPECT_EQ(engine::GameObject::Find("Cell"), nullptr);
}

// The scene is alive when DestroySelf is called and no longer alive when the two seconds are over.
// The flag must therefore be read at the end of the wait, while the cell is removed all the same.
TEST_F(MicrobeDeath, ADelayedRemovalDropsNothingWhenTheSceneDiesMeanwhile) {
    Kill();
    cell.DestroySelf(2.0f);
    StepSeconds(1.0f);
    UI::MainMenu::SceneController::sceneIsAlive = false;
    StepSeconds(1.2f);
    EXPECT_EQ(Count("AtRemoval"), 0);
    EXPECT_EQ(engine::GameObject::Find("Cell"), nullptr);
}

// The wait of 2.5 seconds runs past the moment when the drop was due. The event count of 1 shows
// that two requests for removal still end in one destruction.
TEST_F(MicrobeDeath, APendingDropIsCanceledWhenTheMicrobeIsDestroyedOtherwise) {
    Kill();
    cell.DestroySelf(2.0f);
    engine::Destroy(&cell.gameObject());
    StepSeconds(2.5f);
    EXPECT_EQ(Count("AtRemoval"), 0);
    EXPECT_EQ(*destroyed, 1);
}

// Switching off a dead microbe counts as its removal: a frame later it is gone and its destroy
// event has fired once, without a call of DestroySelf.
TEST_F(MicrobeDeath, ADeadMicrobeSwitchedOffIsRemoved) {
    Kill();
    cell.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(engine::GameObject::Find("Cell"), nullptr);
    EXPECT_EQ(*destroyed, 1);
}

TEST_F(MicrobeDeath, ALiveMicrobeSwitchedOffOnlySaysSo) {
    auto disabled = std::make_shared<int>(0);
    cell.OnDisableEvent.AddListener([disabled](Microbe*) { ++*disabled; });
    // Taken before the switch-off, so it can tell afterwards whether the microbe still exists.
    engine::Ref<Microbe> watch = &cell;
    cell.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(*disabled, 1);
    EXPECT_TRUE(watch) << "a live microbe stays";
}

// All three coordinates differ from the start, z included, so a respawn that put back x and y
// alone would fail. The checks lie at 0.3 and 0.6 seconds, around the delay of 0.5.
TEST_F(MicrobeDeath, RespawnPutsTheBodyBackAtItsStart) {
    cell.transform().SetPosition({7.0f, -3.0f, 2.0f});
    cell.RespawnAtStart(0.5f);
    StepSeconds(0.3f);
    EXPECT_EQ(cell.transform().position().x, 7.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(cell.transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
}

// The first wait would end at 1.0 seconds. The second call comes at 0.9 and moves the revival to
// 1.9, so the cell is still dead at 1.4 and alive at 2.0. A first wait left running would have
// revived it by 1.4.
TEST_F(MicrobeDeath, ReviveAtStartBringsTheDeadBackWholeWhereItStarted) {
    cell.transform().SetPosition({4.0f, 2.0f, 0.0f});
    Kill();
    cell.ReviveAtStart(1.0f);
    StepSeconds(0.9f);
    EXPECT_FALSE(cell.IsAlive());
    cell.ReviveAtStart(1.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(cell.IsAlive()) << "a second call starts the wait again";
    StepSeconds(0.6f);
    EXPECT_TRUE(cell.IsAlive());
    EXPECT_FLOAT_EQ(Health(cell).Health(), Health(cell).MaxHealth());
    EXPECT_EQ(cell.transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log().Contains("Cell revived"));
    Kill();
    EXPECT_EQ(*deaths, 2) << "the revived microbe can die again";
    EXPECT_EQ(Count("AtDeath"), 2);
}

class MicrobeRewards : public MicrobeLife {
protected:
    void SetUp() override {
        MicrobeLife::SetUp();
        plasma.coinTag = "Plasma";
        // The leading space is part of the name, because the hint is the signed amount followed
        // directly by it: "+7" and " pl". The tag above is the key the amount is stored under.
        plasma.coinName = " pl";
        Step();
    }
    Microbe& cell = Player();
    Economy::Coins::CoinManager plasma;
};

// Zero and negative amounts change neither the XP nor the hints. The player flag is read at each
// call, so clearing it in the middle of the test is enough to stop the earning.
TEST_F(MicrobeRewards, OnlyPositiveXPOfThePlayerIsEarned) {
    cell.AddXP(0);
    cell.AddXP(-5);
    EXPECT_EQ(levels.Xp(), 0);
    EXPECT_TRUE(Hints().empty());
    cell.AddXP(10);
    EXPECT_EQ(levels.Xp(), 10);
    EXPECT_EQ(Hints(), std::vector<std::string>{"+10 xp"});
    cell.isPlayer = false;
    cell.AddXP(10);
    EXPECT_EQ(levels.Xp(), 10) << "an enemy earns nothing";
}

// The multiplier is the level plus one: 5 * (2 + 1) = 15. The level is set after the cell has
// started, so the amount follows the manager's present level.
TEST_F(MicrobeRewards, XPWithTheLevelMultiplierGrowsWithThePlayersLevel) {
    levels.SetLevelID(2);
    cell.AddXPWithLevelMultiplier(5);
    EXPECT_EQ(levels.Xp(), 15);
}

// The amount is in the store right after the call, with no separate save. If the second call
// counted for a non-player, the stored value would be 14.
TEST_F(MicrobeRewards, CoinsAreEarnedAndStoredForThePlayerOnly) {
    cell.AddCoins(&plasma, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 7);
    EXPECT_EQ(Hints(), std::vector<std::string>{"+7 pl"});
    cell.isPlayer = false;
    cell.AddCoins(&plasma, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 7);
}

// 90 + 30 would be 120; the maximum cuts it to 100.
TEST_F(MicrobeRewards, HPIsAddedWithinTheMaximum) {
    Health(cell).Health(90.0f);
    cell.AddHP(30.0f);
    EXPECT_FLOAT_EQ(Health(cell).Health(), 100.0f);
}

// A tree with one talent of one step that raises the speed multiplier.
class MicrobeTalents : public MicrobeLife {
protected:
    // The talent keeps a copy of the local step, so tests must hand the tree's events the address
    // of swift.steps[0]. The tree is given the address of swift, which is why both are members of
    // the fixture.
    void SetUp() override {
        MicrobeLife::SetUp();
        Zorv::Microbes::Talents::TalentStep step;
        step.parameterChangers.push_back(Changer(MicrobeParameter::Speed, 0.5f));
        swift.steps = {step};
        tree.movingTalents.emplace_back(&swift);
    }
    Zorv::Microbes::Talents::Talent swift;
    Zorv::Microbes::Talents::TalentTree tree;
};

// The point is bought before the start, so the player picks the step up in its first frame.
// Afterwards it follows the tree's events: a reset returns exactly to 1, and a completion gives
// the same value as before, so nothing is applied twice.
TEST_F(MicrobeTalents, ThePlayerTakesItsBoughtStepsAndFollowsTheTree) {
    swift.SetPoints(1);
    Microbe& player = Player();
    player.talentTree = &tree;
    Step();
    const float bought = player.SpeedMultiplier();
    EXPECT_GT(bought, 1.0f) << "the bought step is applied at start";
    tree.OnTalentStepReseted.Invoke(&swift.steps[0]);
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), 1.0f);
    tree.OnTalentStepCompleted.Invoke(&swift.steps[0]);
    EXPECT_FLOAT_EQ(player.SpeedMultiplier(), bought);
}

// A listener left behind would let the tree's next event call into a microbe that no longer
// exists. The count of 1 beforehand proves that there was something to remove.
TEST_F(MicrobeTalents, ADestroyedMicrobeNoLongerListensToTheTree) {
    Microbe& player = Player();
    player.talentTree = &tree;
    Step();
    ASSERT_EQ(tree.OnTalentStepCompleted.GetListenerCount(), 1u);
    engine::Destroy(&player.gameObject());
    Step();
    EXPECT_EQ(tree.OnTalentStepCompleted.GetListenerCount(), 0u);
    EXPECT_EQ(tree.OnTalentStepReseted.GetListenerCount(), 0u);
}

// No points are bought in the talent, yet the enemy's speed rises, because it takes steps by
// chance at its start. It adds no listener, so what the player later buys or resets in the tree
// does not reach it.
TEST_F(MicrobeTalents, AnEnemySpendsItsLevelInRandomStepsAndDoesNotListen) {
    levels.SetLevelID(3);
    Microbe& enemy = MakeMicrobe("Enemy");
    enemy.levelManager = &levels;
    enemy.talentTree = &tree;
    enemy.talentsByRandom = true;
    foundationtest::ScriptedDraws draws;
    draws.Push(0.9);  // the step is taken
    Step();
    EXPECT_GT(enemy.SpeedMultiplier(), 1.0f);
    EXPECT_EQ(tree.OnTalentStepCompleted.GetListenerCount(), 0u);
}

// The level bonus comes first: 100 + 3 * 5 = 115. With no attaching delay, InitSkin finishes
// building within the call, and the 40 can be read without a Step. It replaces the HP altogether;
// with the bonus on top it would be 55.
TEST_F(MicrobeLife, ManualHPReplacesTheHPOnceTheSkinIsBuilt) {
    levels.SetLevelID(3);
    Microbe& player = Player(100.0f);
    auto& manual = Make("Manual").AddComponent<Zorv::Microbes::ManualHP>();
    manual.microbe = &player;
    manual.defaultHP = 40.0f;
    Step();
    EXPECT_FLOAT_EQ(Health(player).MaxHealth(), 115.0f) << "no skin yet";
    player.asyncAttachingDelay = 0.0f;
    player.InitSkin(std::make_shared<Skin>());
    EXPECT_FLOAT_EQ(Health(player).MaxHealth(), 40.0f);
    EXPECT_FLOAT_EQ(Health(player).Health(), 40.0f);
}

}  // namespace

namespace {

class MicrobeEditing : public MicrobeLife {};

// Four side bones and the root make five. The shape starts with 16 setups, so saving replaces the
// whole list by one of the body's own length. With true, the earlier shape first goes into the
// story for Undo; with false, nothing is recorded.
TEST_F(MicrobeEditing, SaveFormTakesTheBonePosesIntoTheShapeAfterAnUndoStep) {
    engine::GameObject& body = Make("Editable");
    content::BuildSoftBody(body, {.sideBones = 4});
    Microbe& cell = body.AddComponent<Microbe>();
    Step();
    ASSERT_EQ(cell.motion->bones.size(), 5u);
    auto skin = std::make_shared<Skin>();
    skin->shape = std::make_shared<Shape>();
    cell.motion->bones[1]->transform()->SetLocalPosition({2.0f, 0.5f, 0.0f});
    cell.SaveForm(*skin, true);
    ASSERT_EQ(skin->shape->boneSetups.size(), 5u) << "one setup per bone, root included";
    EXPECT_EQ(skin->shape->boneSetups[1].offset, (engine::Vector3{2.0f, 0.5f, 0.0f}));
    ASSERT_EQ(skin->story.size(), 1u);
    skin->Undo(nullptr);
    EXPECT_EQ(skin->shape->boneSetups.size(), 16u) << "the undo step kept the shape as it was";
    cell.SaveForm(*skin, false);
    EXPECT_TRUE(skin->story.empty());
}

// A setup belongs to a bone by its index. If the gone bone 2 were skipped, the pose of bone 3
// would land at index 2 and every later bone would read its neighbour's pose.
TEST_F(MicrobeEditing, SaveFormKeepsOneSetupPerBoneInOrderWhenABoneIsGone) {
    engine::GameObject& body = Make("Editable");
    content::BuildSoftBody(body, {.sideBones = 4});
    Microbe& cell = body.AddComponent<Microbe>();
    Step();
    MicrobeMotion& motion = *cell.motion;
    ASSERT_EQ(motion.bones.size(), 5u);
    // Copied before the bone's object is destroyed, as the value to compare the saved setup with.
    const engine::Vector3 rest = motion.bones[2]->boneOffset;
    engine::Destroy(&motion.bones[2]->transform()->gameObject());
    Step();
    ASSERT_EQ(motion.bones[2]->transform(), nullptr);
    motion.bones[3]->transform()->SetLocalPosition({1.5f, -0.5f, 0.0f});
    auto skin = std::make_shared<Skin>();
    cell.SaveForm(*skin, false);
    ASSERT_EQ(skin->shape->boneSetups.size(), 5u) << "the gone bone keeps its place";
    EXPECT_EQ(skin->shape->boneSetups[2].offset, rest) << "the gone bone is written at its rest pose";
    EXPECT_EQ(skin->shape->boneSetups[3].offset, (engine::Vector3{1.5f, -0.5f, 0.0f}));

    // The bone is moved away first, so the pose found after Init can have come from the saved
    // shape alone.
    motion.bones[3]->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    motion.Init(skin->shape->BonePoses());
    EXPECT_EQ(motion.bones[3]->transform()->localPosition(), (engine::Vector3{1.5f, -0.5f, 0.0f}))
        << "each later bone reads its own pose back";
}

// The record keeps both attachments and loses just their items, so the entries still stand for
// their places. The body's own list, by contrast, becomes empty.
TEST_F(MicrobeEditing, ClearAllItemsEmptiesTheRecordAndTheBody) {
    SkinEditor editor;
    auto skin = std::make_shared<Skin>();
    engine::Template jaws = ItemTemplate("Jaws");
    for (int place : {0, 1}) {
        auto attachment = std::make_shared<ItemAttachment>();
        attachment->item = &jaws;
        attachment->boneID = place;
        skin->itemAttachments.push_back(attachment);
    }
    editor.skins = {skin};
    Microbe& cell = Player();
    cell.skinEditor = &editor;
    cell.asyncAttachingDelay = 0.0f;
    Step();
    ASSERT_EQ(cell.attachedItems.size(), 2u);
    cell.ClearAllItems();
    Step();
    EXPECT_TRUE(cell.attachedItems.empty());
    for (const auto& attachment : skin->itemAttachments) EXPECT_EQ(attachment->item, nullptr);
}

// Counts the texts written per key.
class CountingStore : public engine::MemoryPreferenceStore {
public:
    std::map<std::string, int, std::less<>> writes;
    void SetString(std::string_view key, std::string_view value) override {
        ++writes[std::string(key)];
        MemoryPreferenceStore::SetString(key, value);
    }
};

TEST_F(MicrobeEditing, ResetAllIsOneUndoStepToNoItemsAndTheDefaultOutlineSavedOnce) {
    engine::GameObject& body = Make("Editable");
    MicrobeMotion& motion = content::BuildSoftBody(body, {.sideBones = 4});
    Microbe& cell = body.AddComponent<Microbe>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& slot = Make("Place", &body.transform());
        // Two places, right and left, match the attachment indices 0 and 1 below and the editor's
        // placeCount.
        slot.transform().SetLocalPosition({i == 0 ? 1.0f : -1.0f, 0.0f, 0.0f});
        cell.places.push_back({&slot.transform(), nullptr, Zorv::Microbes::ItemPlaceType::Border});
    }
    engine::Template jaws = ItemTemplate("Jaws");
    auto skin = std::make_shared<Skin>();
    for (int place : {0, 1}) {
        auto attachment = std::make_shared<ItemAttachment>();
        attachment->item = &jaws;
        attachment->boneID = place;
        skin->itemAttachments.push_back(attachment);
    }
    skin->shape = std::make_shared<Shape>();
    // Starts without any setups, so the one setup per bone found at the end must have been written
    // by the reset.
    skin->shape->boneSetups.clear();
    auto store = std::make_unique<CountingStore>();
    // The store is handed over to PlayerPrefs below. This plain pointer keeps the counts readable
    // for as long as that store stays installed.
    CountingStore* counted = store.get();
    engine::PlayerPrefs::SetStore(std::move(store));
    Zorv::Microbes::Items::ItemData jawsData;
    jawsData.item = &jaws;
    InstanceManager items;
    items.CreateInstance();
    // Ties the jaws to an instance, so the editor can write the item as a number: the saved text
    // then holds itemID 1.
    items.instances[0].obj = &jawsData;
    SkinEditor editor;
    editor.engine::Object::name = "Cells";
    editor.itemInstances = &items;
    editor.placeCount = 2;
    editor.skins = {skin};
    // Called by hand because the editor is a plain local, and after the store, the instances and
    // the skins are in place.
    editor.OnEnable();
    cell.skinEditor = &editor;
    cell.asyncAttachingDelay = 0.0f;
    Step();
    ASSERT_EQ(cell.attachedItems.size(), 2u);
    // Moves one bone off its default, so the reset of the outline has something to put right.
    motion.bones[2]->transform()->SetLocalPosition({2.5f, 0.5f, 0.0f});
    // The items must be in the saved text now, or their absence after the reset would prove
    // nothing.
    ASSERT_NE(engine::PlayerPrefs::GetString("Cells/0").find(R"("itemID":1)"), std::string::npos);
    // Forgets the writes of the set-up, so the counts below belong to ResetAll.
    counted->writes.clear();

    cell.ResetAll();
    Step();
    EXPECT_EQ(skin->story.size(), 1u);
    EXPECT_TRUE(cell.attachedItems.empty());
    for (const auto& attachment : skin->itemAttachments) EXPECT_EQ(attachment->item, nullptr);
    ASSERT_EQ(skin->shape->boneSetups.size(), motion.bones.size());
    for (size_t i = 0; i < motion.bones.size(); ++i) {
        EXPECT_EQ(motion.bones[i]->transform()->localPosition(), motion.bones[i]->defaultBoneOffset) << i;
        EXPECT_EQ(skin->shape->boneSetups[i].offset, motion.bones[i]->defaultBoneOffset) << i;
    }
    // Clearing the items and restoring the outline must share one save. Comparing the whole map
    // also catches a text written under another key.
    EXPECT_EQ(counted->writes, (std::map<std::string, int, std::less<>>{{"Cells/0", 1}}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Cells/0").find(R"("itemID":1)"), std::string::npos)
        << "saved without its items";

    // Undo is given the cell, so the items return to the body and not just to the record.
    skin->Undo(&cell);
    Step();
    EXPECT_EQ(cell.attachedItems.size(), 2u) << "one undo brings the items back";
    EXPECT_TRUE(skin->story.empty());
}

}  // namespace
