/*
 * These tests check the open world in three stages: its data file and loader, the Play scene built
 * from that data, and a long simulated match. The data fixtures load the specs, spoil one value
 * and look for the resulting message. The scene fixtures start Play, take the live grid and
 * player, and read the same specs again to compare the scene with the file. The sparse variant
 * sets a preference before the scene starts, and the soak variant steers the player by keys while
 * stock, pools and running counts are checked as time passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/eating_data.h"
#include "content/open_world.h"
#include "content/open_world_data.h"
#include "content/play_data.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween_system.h"
#include "microbe/food.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "tests/content/play_steering.h"
#include "tests/support/scene_test.h"
#include "tests/support/world_checks.h"
#include "world/active_area.h"
#include "world/area_grid.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"
#include "world/pool.h"
#include "world/scene_controller.h"

namespace {

using engine::Vector2;
using Zorv::Mechanics::Pools::Pool;
using Zorv::Mechanics::Pools::PoolObject;
using Zorv::Mechanics::Pools::PoolObjectMode;
using Zorv::Microbes::Microbe;
using Zorv::World::Areas::ActiveArea;
using Zorv::World::Areas::AreaPresence;
using Zorv::World::Areas::AreaSpawner;
using Zorv::World::Areas::AreaTag;
using Zorv::World::Areas::Grid::AreaGrid;

// Ends each entry with a newline, so an empty list gives an empty string. The result serves as a
// failure message and, in the loader cases, as the text searched, so an expected error is found
// whichever position it has in the list.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The shipped data the open world is checked against.
class OpenWorldData : public testsupport::HeadlessTest {
protected:
    // The three loads append to one list, so a single assertion covers them. A fatal failure here
    // keeps the test body from running on half-loaded specs.
    void SetUp() override {
        std::vector<std::string> errors;
        play = content::LoadPlay(errors);
        eating = content::LoadEating(errors);
        world = content::LoadOpenWorld(errors);
        ASSERT_TRUE(errors.empty()) << Joined(errors);
    }
    // Checks the specs as they stand in the fixture. The spoiled cases call CheckReferences
    // themselves, because one of them changes the arena radius, which this helper takes from play.
    std::vector<std::string> Problems() const {
        return content::CheckReferences(world, eating, play.arenaRadius);
    }

    content::PlaySpec play;
    content::EatingSpec eating;
    content::OpenWorldSpec world;
};

TEST_F(OpenWorldData, LoadsWithoutErrorsAndFitsTheArenaTheFoodAndThePools) {
    EXPECT_TRUE(Problems().empty()) << Joined(Problems());
    EXPECT_GT(world.food.amount, 0);
    EXPECT_GT(world.enemies.amount, 0);
    // The pool has to cover the full amount at once; one object fewer is a reported problem, as a
    // case below shows.
    EXPECT_GE(world.food.pool, world.food.amount);
    EXPECT_GE(world.locations.size(), 2u) << "the match draws its location";
    // A remainder would mean a super area that is cut short: 10 columns in groups of 3, for
    // example, leave 1 over.
    EXPECT_EQ(world.grid.columns % world.grid.columnsInSuperArea, 0)
        << "no column left out of the start spread";
    EXPECT_EQ(world.grid.rows % world.grid.rowsInSuperArea, 0);
}

// A change to the shipped data and the one problem it must raise.
struct ProblemCase {
    const char* name;
    // This is a plain function pointer, so the lambdas in the table must capture nothing. The
    // three references let a case spoil the world, the food data or the arena's rim through one
    // signature.
    void (*change)(content::OpenWorldSpec&, content::EatingSpec&, float& arenaRadius);
    // A fragment that must occur somewhere in the message, not the whole message.
    const char* problem;
};

class OpenWorldProblems : public OpenWorldData, public ::testing::WithParamInterface<ProblemCase> {};

// The change is made to the fixture's own copies, which SetUp loads afresh for each case, so cases
// can't affect one another. A new case must break exactly one rule: a change that trips two fails
// on the count, before the text is compared.
TEST_P(OpenWorldProblems, AreFoundOneEach) {
    float arena = play.arenaRadius;
    GetParam().change(world, eating, arena);
    const auto problems = content::CheckReferences(world, eating, arena);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
}

// Several cases sit right on a limit: a pool one below the amount is already too small, and a
// removal delay equal to the swallow time is already too early. The names become test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenWorldProblems,
    ::testing::Values(
        ProblemCase{"AnUnknownFood", [](auto& w, auto&, float&) { w.food.foods.push_back("Pebble"); },
                    "food: no food 'Pebble'"},
        ProblemCase{"AGridPastTheRim", [](auto&, auto&, float& arena) { arena = 20.0f; },
                    "past the arena's rim"},
        ProblemCase{"APoolSmallerThanTheFood",
                    [](auto& w, auto&, float&) { w.food.pool = w.food.amount - 1; }, "a pool of"},
        ProblemCase{"ABodyRemovedBeforeItsFoodIsSwallowed",
                    [](auto& w, auto& e, float&) { w.enemies.removeDelay = e.swallowTime; },
                    "would take food"},
        ProblemCase{"OneKeyForBothTags", [](auto& w, auto&, float&) { w.enemies.key = w.food.key; },
                    "keys of their own"},
        ProblemCase{"AnOptionWithoutAMultiplier",
                    [](auto& w, auto&, float&) { w.amountSetting.multipliers.pop_back(); },
                    "multipliers for"},
        ProblemCase{"NoOptionToStartWith", [](auto& w, auto&, float&) { w.amountSetting.defaultOption = 9; },
                    "no option 9"},
        ProblemCase{"NoLocations", [](auto& w, auto&, float&) { w.locations.clear(); }, "no locations"},
        ProblemCase{"ALocationTwice", [](auto& w, auto&, float&) { w.locations.push_back(w.locations[0]); },
                    "is listed twice"}),
    [](const ::testing::TestParamInfo<ProblemCase>& row) { return std::string(row.param.name); });

// A document and an error it must raise.
struct BadWorld {
    const char* name;
    const char* text;
    // A fragment searched for in the joined errors, so a row may give the whole path or just the
    // telling part.
    const char* error;
};

class BadOpenWorld : public testsupport::HeadlessTest, public ::testing::WithParamInterface<BadWorld> {};

// The loader is expected to report the bad value and still return a usable spec. The range checks
// run for every row, including those whose error lies elsewhere, so they hold for the defaults as
// well as for a rejected value: a food amount of 1000000 must not survive into the spec.
TEST_P(BadOpenWorld, IsReportedWithItsPathAndLeftAtItsDefault) {
    std::vector<std::string> errors;
    const content::OpenWorldSpec world = content::ReadOpenWorld(GetParam().text, errors);
    EXPECT_NE(Joined(errors).find(GetParam().error), std::string::npos) << Joined(errors);
    EXPECT_GE(world.grid.columns, 1);
    // A zero here would be a division by zero wherever the rows are split into super areas, as in
    // the remainder check above.
    EXPECT_GE(world.grid.rowsInSuperArea, 1);
    EXPECT_GT(world.grid.width, 0.0f);
    EXPECT_LE(world.food.amount, 1000);
}

// The multiplier row shows how a list entry is addressed: in [1, -2] the first entry is valid, so
// the error names index 1. The last row is cut off after the colon, so it fails in the JSON parser
// before any field can be checked.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadOpenWorld,
    ::testing::Values(
        BadWorld{"NoColumns", R"({"grid": {"columns": 0}})",
                 "open_world.json: grid: 'columns' is 0; it must be from 1 to 64"},
        BadWorld{"SuperAreasOfNoRows", R"({"grid": {"rowsInSuperArea": 0}})", "'rowsInSuperArea' is 0"},
        BadWorld{"ANegativeWidth", R"({"grid": {"width": -4}})",
                 "open_world.json: grid: 'width' must be above 0"},
        BadWorld{"ANegativeMultiplier", R"({"amountSetting": {"multipliers": [1, -2]}})",
                 "amountSetting.multipliers[1]: a multiplier is a number, 0 or more"},
        BadWorld{"AMillionPiecesOfFood", R"({"food": {"amount": 1000000}})",
                 "food: 'amount' is 1000000; it must be from 0 to 1000"},
        BadWorld{"ANegativeRemoval", R"({"enemies": {"removeDelay": -1}})",
                 "'removeDelay' must be 0 or more"},
        BadWorld{"AWeightOfZero", R"({"food": {"weight": 0}})", "'weight' is 0; it must be from 1 to 100"},
        BadWorld{"LocationsAnObject", R"({"locations": {}})", "'locations' must be an array"},
        BadWorld{"NotJson", R"({"grid": )", "open_world.json: [json.exception.parse_error"}),
    [](const ::testing::TestParamInfo<BadWorld>& row) { return std::string(row.param.name); });

// The Play scene loaded and started on a 1280 x 720 screen.
class OpenWorld : public testsupport::SceneTest {
protected:
    // The scene must be running before the grid and the player can be looked up. Each lookup is
    // asserted before it is used, so a scene that failed to build stops here and not in a test
    // body. Load errors are not asserted, since the data tests cover them.
    void SetUp() override {
        StartScene("Play");
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play");
        grid = AreaGrid::currentGrid.Get();
        ASSERT_NE(grid, nullptr);
        engine::GameObject* found = engine::GameObject::Find("Player");
        ASSERT_NE(found, nullptr);
        player = found->GetComponent<Microbe>();
        std::vector<std::string> errors;
        spec = content::LoadOpenWorld(errors);
        eating = content::LoadEating(errors);
    }

    // These accessors look up the live tag by the key read from the data, so they work only after
    // SetUp has filled spec, and they expect the grid to have that tag.
    AreaTag& FoodTag() { return *grid->GetTag(spec.food.key); }
    AreaTag& EnemyTag() { return *grid->GetTag(spec.enemies.key); }
    // Valid for food alone: the enemies' spawner has no pool, so the same dereference there would
    // be of null.
    Pool& FoodPool() { return *FoodTag().spawner->pool; }
    // The spawns a tag's spawner still has queued.
    static int Pending(const AreaTag& tag) {
        const AreaSpawner& spawner = *tag.spawner;
        // The queue length is worked out from time: the spawner's current time-out divided by the
        // time-out of one spawn. With 0.5 s a spawn, 1.5 s stands for 3. Rounding to the nearest
        // whole absorbs the part already elapsed, so 0.9 s still counts as 2.
        return static_cast<int>(std::lround(spawner.CurrentSpawnTimeOut() / spawner.spawnTimeOut));
    }
    engine::InputSystem& input() { return runtime().GetSystem<engine::InputSystem>(); }

    // Plain pointers into the loaded scene. They say nothing when the scene is replaced, so a test
    // that may outlive it needs engine::Ref, as the soak does.
    AreaGrid* grid = nullptr;
    Microbe* player = nullptr;
    // Read from the data separately from the scene, so the tests compare what was built with what
    // the file asks for.
    content::OpenWorldSpec spec;
    content::EatingSpec eating;
};

TEST_F(OpenWorld, IsAGridAtTheOriginStockedByTagWithAHazeOnTheCameraAndAnActiveAreaOnThePlayer) {
    EXPECT_EQ(grid->transform().position(), engine::Vector3{});
    EXPECT_EQ(grid->columns, spec.grid.columns);
    EXPECT_FLOAT_EQ(grid->width, spec.grid.width);
    EXPECT_TRUE(grid->HasCells());
    EXPECT_EQ(grid->RegisteredCount(spec.food.key), spec.food.amount);
    EXPECT_EQ(grid->RegisteredCount(spec.enemies.key), spec.enemies.amount);
    EXPECT_EQ(FoodPool().quantity, spec.food.pool);
    // The break helpers return a description of the first thing found wrong, or nullopt when the
    // structure holds together.
    EXPECT_EQ(testsupport::PoolBreak(FoodPool()), std::nullopt);
    EXPECT_EQ(EnemyTag().spawner->pool.Get(), nullptr) << "enemies are made, not pooled";
    EXPECT_EQ(testsupport::GridBreak(*grid), std::nullopt);

    ASSERT_NE(grid->CurrentLocation(), nullptr);
    engine::Transform& camera = engine::Camera::main()->transform();
    // Exactly one child is required, which is what makes child 0 below certain to be the haze.
    ASSERT_EQ(camera.childCount(), 1);
    EXPECT_EQ(camera.GetChild(0)->localPosition(), engine::Vector3{});
    EXPECT_NE(camera.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr);

    ActiveArea* area = ActiveArea::current.Get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->transform().parent(), &player->transform()) << "the active area follows the player";
    EXPECT_FLOAT_EQ(area->radius.Value(), spec.activeArea.radius);
    EXPECT_EQ(player->GetComponentInChildren<AreaPresence>(true), nullptr) << "the player is no presence";
}

// Follows one piece of food through its whole round: eaten, swallowed, returned to the pool, then
// replaced. The checks depend on that order, and the counts in the middle hold only in the gap
// between the return and the replacement.
TEST_F(OpenWorld, FoodEatenGoesBackToItsPoolAndTheTagRestocksWithFoodAsGoodAsNew) {
    Food* food = playtest::NearestFood(*player);
    ASSERT_NE(food, nullptr);
    engine::GameObject& eaten = food->gameObject();
    const engine::Vector3 mouth = player->transform().position();
    // Putting the food on the player spares the test any steering, so a failure points at eating
    // and not at the hunt.
    eaten.transform().SetPosition(mouth);
    // Waits up to 45 frames, one simulated second, and stops at the first frame in which the food
    // is activated.
    for (int frame = 0; frame < 45 && !food->Activated(); ++frame) Step();
    ASSERT_TRUE(food->Activated()) << "the player never ate it";
    EXPECT_NE(eaten.transform().parent(), FoodTag().spawner->parent.Get()) << "it is swallowed into the body";

    // Going inactive is the sign that the object is back in its pool; swallowing gets up to three
    // seconds for it.
    for (int frame = 0; frame < 3 * 45 && eaten.activeSelf(); ++frame) Step();
    ASSERT_FALSE(eaten.activeSelf()) << "it went back to its pool";
    EXPECT_EQ(eaten.transform().parent(), FoodTag().spawner->parent.Get()) << "out of the eater";
    // Read with no step after the loop ends, while the replacement is still queued. Stepping
    // further here would let the spawner fill the gap and break both this count and the pending
    // one.
    EXPECT_EQ(grid->RegisteredCount(spec.food.key), spec.food.amount - 1);
    EXPECT_EQ(Pending(FoodTag()), 1) << "a replacement is on its way";
    EXPECT_EQ(testsupport::PoolBreak(FoodPool()), std::nullopt);

    // Enemies eat too, so what is handed out is judged as it comes out of the pool.
    std::vector<std::string> stale;
    int handedOut = 0;
    // The listener holds references to stale and handedOut, so both have to outlive the steps
    // below. It looks at the object at the moment of spawning, before anything can eat it again.
    FoodTag().spawner->OnSpawn.AddListener([&](engine::GameObject* handed, const std::string&) {
        ++handedOut;
        if (handed->GetComponent<Food>()->Activated() ||
            !handed->GetComponent<engine::CircleCollider2D>()->enabled())
            stale.push_back(handed->name);
    });
    // Long enough for the queued spawn to come due; a longer spawn time-out in the data would need
    // a longer wait.
    StepSeconds(0.6f);
    EXPECT_EQ(grid->RegisteredCount(spec.food.key), spec.food.amount);
    EXPECT_EQ(testsupport::PoolBreak(FoodPool()), std::nullopt);
    // Without this, an empty stale list would also pass when nothing had been handed out.
    EXPECT_GE(handedOut, 1);
    EXPECT_TRUE(stale.empty()) << "handed out still eaten: " << ::testing::PrintToString(stale);
}

// The same match for a player who chose the sparsest world content.
class SparseOpenWorld : public OpenWorld {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        const content::OpenWorldSpec shipped = content::LoadOpenWorld(errors);
        // The preference has to be stored before the base SetUp, which starts the scene and stocks
        // the grid. Option 0 selects the first multiplier. Written afterwards, it would come too
        // late for the start amounts.
        engine::PlayerPrefs::SetInt("Settings/" + shipped.amountSetting.key, 0);
        OpenWorld::SetUp();
    }
};

TEST_F(SparseOpenWorld, TheWorldContentSettingScalesTheStartAmounts) {
    const float sparse = spec.amountSetting.multipliers.at(0);
    // With a multiplier of 1 the scaled and unscaled amounts would be equal and the test would
    // prove nothing.
    ASSERT_LT(sparse, 1.0f);
    // The cast drops the fraction, so 0.5 of 25 is expected to be 12, not 13.
    const int food = static_cast<int>(sparse * static_cast<float>(spec.food.amount));
    EXPECT_EQ(FoodTag().amount, food);
    EXPECT_EQ(grid->RegisteredCount(spec.food.key), food);
    EXPECT_EQ(grid->RegisteredCount(spec.enemies.key),
              static_cast<int>(sparse * static_cast<float>(spec.enemies.amount)));
}

// What runs in the scene, to be compared over time.
struct Census {
    size_t objects = 0;
    size_t timers = 0;
    size_t routines = 0;
    int tweens = 0;
};

// Five minutes of play under a seed: the player hunts food and enemies by the keys, and now
// and then an object is pushed out of the world.
class OpenWorldSoak : public OpenWorld {
protected:
    // The counts fill Census in the order its fields are declared. The first three share a type,
    // so swapping fields there without changing this line would compile and compare the wrong
    // things.
    Census Count() {
        return {runtime().objectCount(), runtime().timerCount(), runtime().routineCount(),
                runtime().GetSystem<engine::TweenSystem>().activeCount()};
    }
    // Scans the microbes found in the scene, leaving out the player and the dead. Returns null
    // when no enemy is alive, which Steer turns into a hunt for food.
    Microbe* NearestEnemy() const {
        Microbe* nearest = nullptr;
        float best = 1e9f;
        const engine::Vector3 at = player->transform().position();
        for (Microbe* other : engine::FindObjectsOfType<Microbe>()) {
            const engine::Vector3 there = other->transform().position();
            const float distance = Vector2::Distance({at.x, at.y}, {there.x, there.y});
            if (!other->isPlayer && other->IsAlive() && distance < best) {
                best = distance;
                nearest = other;
            }
        }
        return nearest;
    }
    // Hunts for 20 s in three: food for two thirds of the time, an enemy for the rest.
    void Steer(float time) {
        // The remainder runs from 0 to 20: at 30 s it is 10, so food is sought, and at 33.5 s it
        // is 13.5, so an enemy is.
        const bool hunting = std::fmod(time, 20.0f) > 13.0f;
        const Microbe* prey = hunting ? NearestEnemy() : nullptr;
        const Food* food = prey ? nullptr : playtest::NearestFood(*player);
        // With nothing to chase the keys must be let go, or those held since the last frame would
        // go on driving the player.
        if (!prey && !food) return playtest::ReleaseKeys(input());
        const engine::Vector3 at = prey ? prey->transform().position() : food->transform().position();
        playtest::HoldKeysToward(input(), *player, {at.x, at.y});
    }
    // One registered presence (an enemy's when asked), drawn at random, is put beyond the
    // rectangle and its margin.
    void PushOneOut(bool enemy) {
        // Entries whose presence or own object is gone are skipped, so the draw below picks
        // something that can be moved.
        std::vector<AreaPresence*> listed;
        for (const auto& entry : grid->Registered()) {
            AreaPresence* presence = entry.Get();
            if (presence && presence->self && (!enemy || presence->key == spec.enemies.key))
                listed.push_back(presence);
        }
        // An empty list has no index to draw. Returning here also leaves pushedOut untouched, so
        // it counts real pushes.
        if (listed.empty()) return;
        AreaPresence* chosen =
            listed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listed.size())))];
        // The grid is centred on the origin, so its edge lies at half its width. With a width of
        // 100 and an offset of 10, the object lands at x = 65, which is 5 past the margin.
        const float beyond = grid->width / 2.0f + chosen->destroyOffset + 5.0f;
        chosen->self->transform().SetPosition({beyond, 0.0f, 0.0f});
        ++pushedOut;
    }
    // Every tag between its amount less what its spawner has queued and its amount.
    void CheckStock(float time) {
        for (const AreaTag& tag : grid->areaTags) {
            const int registered = grid->RegisteredCount(tag.key);
            // Takes queued spawns into account: with an amount of 40 and 2 queued, 38 to 40
            // registered is right. Fewer means a loss that nobody is replacing; more means a spawn
            // too many. A failed ASSERT leaves just this function, so the caller has to look for
            // it.
            ASSERT_GE(registered, tag.amount - Pending(tag)) << tag.key << " at " << time << " s";
            ASSERT_LE(registered, tag.amount) << tag.key << " at " << time << " s";
        }
    }

    // What runs rises and falls with what happens at the moment (an enemy removed and made anew
    // in another skin, food being swallowed), by about one enemy's worth, but does not pile up:
    // a leak of one a second would leave these bounds. The timers swing wider: the higher levels'
    // skins wear up to four biting items, and each bite starts timers of its own (its point
    // locked, a catch held).
    static void ExpectNear(const Census& now, const Census& then, float time) {
        // Works in double because the counts are unsigned: subtracting a larger size_t from a
        // smaller one would wrap round to a huge number.
        const auto within = [](double value, double reference, double slack) {
            return std::abs(value - reference) <= slack;
        };
        const double objects = static_cast<double>(then.objects);
        // The slack is the larger of a floor and a share: 200 objects allow 30 either way, 500
        // allow 50.
        EXPECT_TRUE(within(static_cast<double>(now.objects), objects, std::max(30.0, 0.1 * objects)))
            << now.objects << " objects at " << time << " s against " << then.objects << " after a minute";
        EXPECT_TRUE(within(static_cast<double>(now.timers), static_cast<double>(then.timers), 12.0))
            << now.timers << " timers at " << time << " s against " << then.timers;
        EXPECT_TRUE(within(static_cast<double>(now.routines), static_cast<double>(then.routines), 8.0))
            << now.routines << " routines at " << time << " s against " << then.routines;
        // The share overtakes the floor from about 86 tweens: 50 allow 30, 100 allow 35.
        EXPECT_TRUE(within(now.tweens, then.tweens, std::max(30.0, 0.35 * then.tweens)))
            << now.tweens << " tweens at " << time << " s against " << then.tweens;
    }

    int pushedOut = 0;
};

TEST_F(OpenWorldSoak, FiveMinutesOfPlayKeepEveryTagStockedEveryPoolWholeAndNothingPilingUp) {
    // Seeded after the scene has started, so the draws made during play begin from a known state.
    engine::Random::InitState(testsupport::kSeed);
    // These references turn false once their object is destroyed, which is how a restarted match
    // shows itself; the fixture's raw pointers can't tell.
    engine::Ref<AreaGrid> world = grid;
    engine::Ref<Microbe> hunter = player;
    int enemiesSpawned = 0;
    int foodSpawned = 0;
    EnemyTag().spawner->OnSpawn.AddListener(
        [&](engine::GameObject*, const std::string&) { ++enemiesSpawned; });
    FoodTag().spawner->OnSpawn.AddListener([&](engine::GameObject*, const std::string&) { ++foodSpawned; });

    // Frames in one simulated second. Times, waits and intervals below are derived from it, so it
    // has to agree with the length of a step.
    constexpr int kSecond = 45;
    Census afterAMinute;
    for (int frame = 1; frame <= 5 * 60 * kSecond; ++frame) {
        const float time = static_cast<float>(frame) / kSecond;
        Steer(time);
        // Falls every 30 s, ten times in the run. On whole minutes the push must hit an enemy; at
        // the half minutes any registered presence will do.
        if (frame % (30 * kSecond) == 0) PushOneOut(frame % (60 * kSecond) == 0);
        // The hunt is the world's test, not the player's: it lives through it.
        if (auto* health = player->mainInjuring.Get();
            health && health->Health() < 0.5f * health->MaxHealth())
            health->Health(health->MaxHealth());
        Step();
        // Has to come before the stock and grid checks, which go through the raw grid pointer and
        // would read a destroyed object after a restart.
        ASSERT_TRUE(world && hunter) << "the match restarted at " << time << " s";
        CheckStock(time);
        // An ASSERT inside CheckStock returns from CheckStock alone; without this line the loop
        // would run on and repeat the failure for thousands of frames.
        if (HasFatalFailure()) return;
        if (frame % kSecond == 0) {
            ASSERT_EQ(testsupport::PoolBreak(FoodPool()), std::nullopt) << "at " << time << " s";
            ASSERT_EQ(testsupport::GridBreak(*grid), std::nullopt) << "at " << time << " s";
        }
        // The first minute is left for the scene to settle. Its end is the baseline, and the
        // comparisons start at 70 s and recur every 10 s.
        if (frame == 60 * kSecond) afterAMinute = Count();
        if (frame > 60 * kSecond && frame % (10 * kSecond) == 0) ExpectNear(Count(), afterAMinute, time);
    }
    playtest::ReleaseKeys(input());
    ExpectNear(Count(), afterAMinute, 300.0f);
    // Ten pushes are scheduled, so up to two may find nothing to push.
    EXPECT_GE(pushedOut, 8);
    EXPECT_GE(enemiesSpawned, 3) << "enemies were killed or pushed out and replaced";
    EXPECT_GE(foodSpawned, 30) << "food was eaten and restocked";
}

}  // namespace
