/*
 * Checks what an area world does while it is created and how it answers spawn requests afterwards.
 * A test describes its tags, locations and tuners in a lambda handed to MakeWorld, and creation
 * then does the work, so the results can be read once MakeWorld returns. The steps report into the
 * shared notes and spawned lists, and the order of the notes shows the order of the steps.
 * Spawners and backgrounds that are loaded by path come from a static template registry, which the
 * fixture empties afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/store/preference_store.h"
#include "foundation/selection_setting.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/world/area_fixture.h"
#include "world/area_background_spawner.h"
#include "world/area_tuner.h"
#include "world/tag_amount_setting.h"

namespace {

using namespace areatest;
using Zorv::World::Areas::AreaLocation;
using Zorv::World::Areas::Configuration::AreaTuner;
using Zorv::World::Areas::Configuration::TagAmountSetting;

// Notes the amounts it finds and whether the tag's pool was already filled.
class NotingTuner : public AreaTuner {
public:
    // Points at the fixture's list and must be set before the world runs its tuners, since Tune
    // writes through it without a check.
    std::vector<std::string>* notes = nullptr;
    void Tune(AreaWorld& world) override {
        for (const AreaTag& tag : world.areaTags) {
            const AreaSpawner* spawner = tag.spawner.Get();
            // Adds a suffix if the pool was filled before the tuner ran, so a wrong order changes
            // the noted text.
            const bool filled = spawner && spawner->pool && spawner->pool->IsInitialized();
            notes->push_back(engine::Format("Tune {0} {1}{2}", tag.key, tag.amount, filled ? " filled" : ""));
        }
    }
};

class World : public AreaTest {
protected:
    void RegisterBackground(const std::string& path) {
        engine::Resources::RegisterTemplate(path, engine::Template(path, [](engine::GameObject& root) {
                                                // A position other than zero lets a test see that
                                                // the world moves the background onto the camera.
                                                root.transform().SetLocalPosition({3.0f, 4.0f, 5.0f});
                                            }));
    }
    // The registry is static and outlives the fixture, so templates left in it would still be
    // there for later tests.
    ~World() override { engine::Resources::ClearRegistry(); }
};

TEST_F(World, TunersRunFirstThenTheSpawnersFillThenTheLayoutAndStartSpawnsHappenAtOnceLaterOnesQueue) {
    AreaSpawner& virus = MakePooledSpawner("Virus", PresenceTemplate("Virus"), 0);
    NotingWorld& world = MakeWorld([&](NotingWorld& w) {
        auto& tuner = Make("Tuner").AddComponent<NotingTuner>();
        tuner.notes = &notes;
        w.areaTuners = {&tuner};
        w.areaTags = {Tag("Virus", 3, &virus)};
    });
    // The tuner's note has no suffix, so the pool was still unfilled when it ran; by the end of
    // creation it is filled.
    EXPECT_EQ(notes, (std::vector<std::string>{"Tune Virus 3", "Initialize", "SpawnOnStart Virus 3"}));
    ASSERT_EQ(spawned.size(), 3u) << "the start amount spawns inside the world's creation";
    EXPECT_TRUE(virus.pool->IsInitialized());
    EXPECT_TRUE(virus.enableTimeOut) << "later spawns queue up";
    EXPECT_EQ(AreaWorld::Current(), &world);

    world.SpawnRandom("Virus");
    EXPECT_EQ(spawned.size(), 3u);
    // The time-out is on by now, so the request waits half a second; 0.6 seconds covers that and a
    // frame.
    StepSeconds(0.6f);
    ASSERT_EQ(spawned.size(), 4u);
    EXPECT_EQ(spawned[3]->transform().position(), (engine::Vector3{50.0f, 60.0f, 0.0f}));
}

TEST_F(World, WithoutLocationsThereIsNoBackgroundAndOnlyTheTagsEnabledInTheSceneSpawn) {
    AreaSpawner& on = MakeSpawner("On", PresenceTemplate("On"));
    AreaSpawner& off = MakeSpawner("Off", PresenceTemplate("Off"));
    NotingWorld& world = MakeWorld([&](NotingWorld& w) {
        w.areaTags = {Tag("On", 2, &on), Tag("Off", 2, &off, false)};
    });
    EXPECT_EQ(world.CurrentLocation(), nullptr);
    EXPECT_EQ(world.camera->transform().childCount(), 0);
    EXPECT_EQ(notes, (std::vector<std::string>{"Initialize", "SpawnOnStart On 2"}));
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(World, ALocationPutsItsBackgroundUnderTheCameraAndSwitchesItsKnownTagsOn) {
    RegisterBackground("Backgrounds/Pond");
    AreaSpawner& algae = MakeSpawner("Algae", PresenceTemplate("Algae"));
    NotingWorld& world = MakeWorld([&](NotingWorld& w) {
        w.areaTags = {Tag("Algae", 1, &algae, false)};
        // The tag starts disabled and the location enables it. The second key matches no tag and
        // has to be passed over.
        w.locations = {AreaLocation{"Backgrounds/Pond", {}, {"Algae", "NoSuchTag"}}};
    });
    ASSERT_EQ(world.CurrentLocation(), &world.locations[0]);
    ASSERT_EQ(world.camera->transform().childCount(), 1);
    engine::Transform* background = world.camera->transform().GetChild(0);
    EXPECT_EQ(background->gameObject().name, "Backgrounds/Pond");
    EXPECT_EQ(background->localPosition(), engine::Vector3{}) << "the background sits on the camera";
    EXPECT_TRUE(world.GetTag("Algae")->enabled);
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(World, ACachedLocationIsTakenByTheNextWorldOnlyAndThenANewOneIsDrawn) {
    foundationtest::ScriptedDraws draws;
    auto threeLocations = [](NotingWorld& w) {
        w.locations = {AreaLocation{}, AreaLocation{}, AreaLocation{}};
    };
    // With three locations a draw of 0.9 gives 0.9 x 3 = 2.7, so index 2.
    draws.Push(0.9);
    NotingWorld& first = MakeWorld(threeLocations);
    ASSERT_EQ(first.CurrentLocationID(), 2);
    first.CashLocationID();

    // The second world takes the cached index and leaves this draw unused; the third finds the
    // cache empty, uses the draw and gets index 0.
    draws.Push(0.0);
    NotingWorld& second = MakeWorld(threeLocations);
    EXPECT_EQ(second.CurrentLocationID(), 2) << "the cached location wins over a draw";
    EXPECT_EQ(draws.Pending(), 1u);
    NotingWorld& third = MakeWorld(threeLocations);
    EXPECT_EQ(third.CurrentLocationID(), 0) << "the cache is used once";
}

TEST_F(World, ATagWithoutASceneSpawnerLoadsOneAndATemplateWithoutASpawnerSwitchesTheTagOff) {
    engine::Resources::RegisterTemplate("Spawners/Virus",
                                        engine::Template("Virus Spawner", [](engine::GameObject& root) {
                                            auto& spawner = root.AddComponent<AreaSpawner>();
                                            spawner.key = "Virus";
                                            spawner.originals = {PresenceTemplate("Virus")};
                                        }));
    engine::Resources::RegisterTemplate(
        "Spawners/Stars", engine::Template("Stars", [](engine::GameObject& root) {
            root.AddComponent<Zorv::World::Areas::Spawners::AreaBackgroundSpawner>();
        }));
    engine::Resources::RegisterTemplate("Spawners/Empty",
                                        engine::Template("Empty", [](engine::GameObject&) {}));
    engine::Transform& spawners = Make("Spawners").transform();
    NotingWorld& world = MakeWorld([&](NotingWorld& w) {
        w.spawnerParent = &spawners;
        // The four tags have no spawner in the scene and differ in what their path leads to: a
        // plain spawner, a derived one, a template without a spawner, and a path that was never
        // registered.
        AreaTag virus = Tag("Virus", 1, nullptr);
        virus.spawnerPath = "Spawners/Virus";
        AreaTag stars = Tag("Stars", 0, nullptr);
        stars.spawnerPath = "Spawners/Stars";
        AreaTag empty = Tag("Empty", 1, nullptr);
        empty.spawnerPath = "Spawners/Empty";
        AreaTag missing = Tag("Missing", 1, nullptr);
        missing.spawnerPath = "Spawners/NoSuchSpawner";
        w.areaTags = {virus, stars, empty, missing};
    });
    AreaSpawner* loaded = world.GetTag("Virus")->spawner.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->transform().parent(), &spawners);
    EXPECT_TRUE(loaded->enableTimeOut);
    // The tag hands out its spawner by the base type, so the cast shows that the derived component
    // was found and kept.
    auto* stars = dynamic_cast<Zorv::World::Areas::Spawners::AreaBackgroundSpawner*>(
        world.GetTag("Stars")->spawner.Get());
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->followingTarget.Get(), &world.camera->transform())
        << "background pieces follow the camera";
    EXPECT_FALSE(world.GetTag("Empty")->enabled);
    EXPECT_FALSE(world.GetTag("Missing")->enabled);
    // The two tags that were switched off are not asked to spawn at the start, while Stars still
    // is, with its amount of 0.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"Initialize", "SpawnOnStart Virus 1", "SpawnOnStart Stars 0"}));
}

TEST_F(World, SpawningAKeyWithoutATagOrATagWithoutASpawnerOrNowhereToSpawnDoesNothing) {
    AreaSpawner& virus = MakeSpawner("Virus", PresenceTemplate("Virus"));
    NotingWorld& world = MakeWorld([&](NotingWorld& w) {
        w.areaTags = {Tag("Virus", 0, &virus), Tag("Bare", 0, nullptr, false)};
    });
    world.SpawnRandom("NoSuchKey");
    world.SpawnRandom("Bare");
    // Without a place to spawn, even a tag with a working spawner makes nothing.
    world.spawnAt.reset();
    world.SpawnRandom("Virus");
    // Requests made after creation are queued, so an empty list proves nothing until the half
    // second has passed.
    StepSeconds(1.0f);
    EXPECT_TRUE(spawned.empty());
}

// The option chosen in the stored settings, the multipliers, a tag's amount, and what it becomes.
struct AmountCase {
    const char* name;
    // Empty means that nothing is written to the store, so the setting falls back on its default
    // option.
    std::optional<int> stored;
    // Indexed by the chosen option; a choice outside the list leaves the amount as it is.
    std::vector<float> multipliers;
    int amount;
    int expected;
};

class TagAmountTuning : public World, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(TagAmountTuning, MultipliesTheAmountsOfItsTagsByTheChosenOptionsMultiplier) {
    const AmountCase& c = GetParam();
    // Must be stored before OnEnable, so that the setting finds the choice when it loads. The
    // stored key is the setting's own key behind "Settings/".
    if (c.stored) engine::PlayerPrefs::SetInt("Settings/WorldAmount", *c.stored);
    // The test owns the setting, which has to outlive the tuner's use of it during the world's
    // creation.
    auto setting = std::make_unique<Settings::SelectionSetting>();
    setting->key = "WorldAmount";
    setting->defaultID = 1;
    setting->OnEnable();
    MakeWorld([&](NotingWorld& w) {
        auto& tuner = Make("Tuner").AddComponent<TagAmountSetting>();
        tuner.setting = setting.get();
        tuner.multipliers = c.multipliers;
        tuner.tags = {"Food", "NoSuchTag"};
        w.areaTuners = {&tuner};
        // The tags are disabled and have no spawner, so the amounts can be checked without
        // spawning anything.
        w.areaTags = {Tag("Food", c.amount, nullptr, false), Tag("Rocks", 7, nullptr, false)};
    });
    const AreaWorld& world = *AreaWorld::Current();
    EXPECT_EQ(world.areaTags[0].amount, c.expected);
    EXPECT_EQ(world.areaTags[1].amount, 7) << "a tag the tuner does not list keeps its amount";
}

// 5 x 0.5 = 2.5 becomes 2. With nothing stored, option 1 applies: 5 x 3 = 15. Options -1 and 2 lie
// outside the two multipliers, at 0 and 1, so 5 stays. 5 x 1e30 does not fit an int and is held at
// its largest value instead of overflowing in the conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagAmountTuning,
    ::testing::Values(AmountCase{"HalfOfFiveIsTwo", 0, {0.5f, 1.0f}, 5, 2},
                      AmountCase{"NothingStoredTakesTheDefault", std::nullopt, {0.5f, 3.0f}, 5, 15},
                      AmountCase{"ANegativeChoiceChangesNothing", -1, {0.5f, 1.0f}, 5, 5},
                      AmountCase{"AChoicePastTheMultipliersChangesNothing", 2, {0.5f, 1.0f}, 5, 5},
                      AmountCase{"AHugeMultiplierHoldsAtTheTopOfTheRange", 0, {1e30f}, 5, 2147483647}),
    [](const ::testing::TestParamInfo<AmountCase>& row) { return std::string(row.param.name); });

}  // namespace
