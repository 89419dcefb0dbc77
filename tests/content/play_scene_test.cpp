/*
 * Runs the game's own scenes without a window, frame by frame, and checks what a player would
 * meet: skins, talents, food, fights, the purses, the HUD and the menu. PlayScene loads the match,
 * finds the player and its nearest enemy and waits for the player's skin; the fixtures built on it
 * add a second run over the same preferences, a player about to level up, or access to the HP
 * bars. Tests act through keys, pointer events or direct calls, let time pass with Step and
 * StepSeconds, and read the outcome from components, event listeners, stored preferences and the
 * log. A raw pointer to a scene object holds only while that object lives, so an engine::Ref is
 * used where its destruction is being watched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/eating_data.h"
#include "content/food_templates.h"
#include "content/item_templates.h"
#include "content/open_world_data.h"
#include "content/play_data.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/scenes.h"
#include "customisation/item_attachment.h"
#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/advanced_text.h"
#include "foundation/camera_controller.h"
#include "foundation/progress_bar.h"
#include "foundation/text_hint.h"
#include "microbe/attraction.h"
#include "microbe/catch.h"
#include "microbe/damagable.h"
#include "microbe/following_target.h"
#include "microbe/food.h"
#include "microbe/hook_up.h"
#include "microbe/influence.h"
#include "microbe/influence_zone.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/jaws.h"
#include "microbe/joystick.h"
#include "microbe/microbe.h"
#include "microbe/player_controller.h"
#include "microbe/polygon_collider_by_points.h"
#include "microbe/team.h"
#include "progression/battle_results_tracker.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/price.h"
#include "tests/content/play_steering.h"
#include "tests/support/scene_test.h"
#include "world/ai_controller.h"
#include "world/area_cell.h"
#include "world/area_grid.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"
#include "world/influence_state_icon.h"
#include "world/microbe_hp_showing.h"
#include "world/scene_controller.h"
#include "world/status_bar.h"
#include "world/time_jump_controller.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using Zorv::Microbes::Microbe;

// Loading checks the sprites, which logs what it cannot find.
class PlayData : public testsupport::HeadlessTest {};

TEST_F(PlayData, LoadsWithoutErrorsAndEveryReferenceResolves) {
    std::vector<std::string> errors;
    const content::PlayContent data = content::LoadPlayContent(errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_FALSE(data.items.empty());
    // Three skins for the player, matching the three slots the skin store saves as PlayerSkins/0
    // to PlayerSkins/2.
    EXPECT_EQ(data.customisation.skins.player.size(), 3u);
    EXPECT_GE(data.customisation.skins.enemySets.size(), 3u);
    EXPECT_FALSE(data.talents.talents.empty());
}

// Two faults are planted in one item of otherwise good data, and exactly two problems must come
// back, the sprite's first and the aiming point's second.
TEST_F(PlayData, AnItemWithoutItsSpriteOrItsBitePointIsFound) {
    std::vector<std::string> errors;
    std::vector<content::ItemSpec> items = content::LoadItems(errors);
    ASSERT_TRUE(errors.empty());
    items[0].sprite = "no/such/picture";
    // The missing point is a problem for an item that bites, so the first item must have a bite
    // for the second fault to count.
    ASSERT_GT(items[0].biteRadius, 0.0f);
    items[0].point.reset();
    const auto problems = content::CheckReferences(items);
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("no sprite 'no/such/picture'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no point for the AI to aim"), std::string::npos) << problems[1];
}

TEST_F(PlayData, TheMatchChecksTheSkinsAndTalentsWithTheRest) {
    std::vector<std::string> errors;
    content::PlayContent data = content::LoadPlayContent(errors);
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    // The whole second skin is replaced by one that places item 999, an ID the items are not
    // expected to hold. Parsing it here skips the reader, so only the reference check can find it.
    data.customisation.skins.player[1] =
        engine::Json::parse(R"({"itemAttachments": [{"itemID": 999, "boneID": 0}]})");
    data.talents.talents[0].children.push_back("NoSuchTalent");
    // The problems are searched as one printed text, so their order and number do not matter.
    const std::string problems = ::testing::PrintToString(content::CheckReferences(data));
    EXPECT_NE(problems.find("999"), std::string::npos) << problems;
    EXPECT_NE(problems.find("NoSuchTalent"), std::string::npos) << problems;
}

// The registered scenes, with the match loaded and started on a 1280 x 720 screen.
class PlayScene : public testsupport::SceneTest {
protected:
    // The player must be found before NearestEnemy, which measures from it. A failed ASSERT here,
    // or in WaitForTheSkin, keeps the body of the test from running, so tests can use player and
    // enemy without checking them again.
    void SetUp() override {
        StartScene("Play");
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play");
        player = Find<Microbe>("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(Enemies().empty());
        enemy = NearestEnemy();
        WaitForTheSkin(*player);
    }

    // The enemies the world has spawned, awake or asleep.
    static std::vector<Microbe*> Enemies() {
        std::vector<Microbe*> found;
        // The true asks for inactive objects too, which is how the enemies asleep outside the
        // active area are counted. Those already marked for destruction are left out.
        for (Microbe* microbe : engine::FindObjectsOfType<Microbe>(true)) {
            if (!microbe->isPlayer && !microbe->gameObject().IsDestroying()) found.push_back(microbe);
        }
        return found;
    }
    // The enemies drift from where they were spawned instead of thinking, for a test of what
    // the player does alone; the enemies' minds have tests of their own.
    void StillEnemies() {
        for (Microbe* still : Enemies()) {
            auto* mind = still->GetComponent<Zorv::Microbes::Control::AI::AIController>();
            // An enemy whose mind is already gone is passed over, so a second call does not put it
            // back at its start.
            if (!mind) continue;
            // The detector is an object of its own reached through the mind, so it is destroyed
            // while the mind can still name it.
            if (engine::GameObject* zone = mind->detector.Get()) engine::Destroy(zone);
            engine::Destroy(mind);
            // Left swimming, the body would glide on where its mind last drove it.
            still->motion->SetMotionMode(MotionMode::Idle);
            // Back to where it was spawned, with the speed and spin it had picked up taken away,
            // so that each test starts from the same layout.
            still->transform().SetPosition(still->StartPosition());
            auto* body = still->GetComponent<engine::Rigidbody2D>();
            body->SetVelocity(Vector2::zero());
            body->SetAngularVelocity(0.0f);
        }
        // One frame lets the destruction and the new positions take hold before the test goes on.
        Step();
    }
    // Measures in the plane only, leaving depth out. Dead enemies are skipped, sleeping ones are
    // not, and the first found wins a tie. The result is null when no enemy is alive.
    Microbe* NearestEnemy() const {
        Microbe* nearest = nullptr;
        float best = 1e9f;
        const engine::Vector3 at = player->transform().position();
        for (Microbe* other : Enemies()) {
            const engine::Vector3 there = other->transform().position();
            const float distance = Vector2::Distance({at.x, at.y}, {there.x, there.y});
            if (other->IsAlive() && distance < best) {
                best = distance;
                nearest = other;
            }
        }
        return nearest;
    }
    // Steps until the microbe's skin is built and announced, 3 s at most. A skin is built one
    // place at a time, 0.05 s each, and the store's skins list every place (the player's 12);
    // the enemies', of fewer places, are built by then.
    void WaitForTheSkin(Microbe& microbe) {
        // The flag starts false and only an announcement made from here on sets it, so this must
        // be called before the skin is finished. Called on a microbe already dressed, it would
        // wait out its 3 s and fail.
        auto built = std::make_shared<bool>(false);
        const engine::ListenerId id =
            microbe.OnSkinInitialized.AddListener([built](Microbe*, auto*) { *built = true; });
        // 3 * 45 is 135 frames, or 3 s at 45 frames a second. The player's 12 places at 0.05 s
        // each need about 0.6 s of that.
        for (int frame = 0; frame < 3 * 45 && !*built; ++frame) Step();
        // Removed before the check, so the listener is gone even when the check fails.
        microbe.OnSkinInitialized.RemoveListener(id);
        ASSERT_TRUE(*built) << microbe.gameObject().name << " was never dressed";
    }
    // The places of the microbe's skin that hold an item.
    static size_t WornItems(const Microbe& microbe) {
        // Call it only on a dressed microbe, as the skin is used without a null check. A skin may
        // list places that hold nothing, so this can be less than the number of attachments.
        const auto& attachments = microbe.Skin()->itemAttachments;
        return static_cast<size_t>(std::count_if(attachments.begin(), attachments.end(),
                                                 [](const auto& attachment) { return attachment->item; }));
    }
    engine::InputSystem& input() { return runtime().GetSystem<engine::InputSystem>(); }
    void HoldKeysToward(Vector2 target) { playtest::HoldKeysToward(input(), *player, target); }
    void ReleaseKeys() { playtest::ReleaseKeys(input()); }

    // Steers the player into the target until it dies (a minute at most), then lets go of the keys.
    void HuntDown(Microbe& target) {
        // The aim is taken anew each frame because both bodies move. The loop ends in the frame
        // the target dies, before its body is removed, so the caller can still read the target
        // afterwards.
        for (int frame = 0; frame < 45 * 60 && target.IsAlive(); ++frame) {
            const engine::Vector3 at = target.transform().position();
            HoldKeysToward({at.x, at.y});
            Step();
        }
        for (KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow})
            input().ReleaseKey(key);
    }
    // The kill feed's lines from the top.
    static std::vector<std::string> FeedLines() {
        std::vector<std::string> lines;
        engine::GameObject* feed = engine::GameObject::Find("Kill Feed");
        // A missing feed gives a line of its own, so that it cannot pass for a feed that is
        // present and empty.
        if (!feed) return {"(no feed)"};
        for (engine::Transform* line : feed->transform().children())
            lines.push_back(line->gameObject().GetComponent<engine::Text>()->text());
        return lines;
    }

    Microbe* player = nullptr;
    Microbe* enemy = nullptr;
};

TEST_F(PlayScene, HoldsTheFlowTheCameraTheControlsAndTwoTeams) {
    EXPECT_TRUE(UI::MainMenu::SceneController::sceneIsAlive);
    auto* flow = engine::FindObjectOfType<UI::MainMenu::SceneController>();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->slider.Get(), nullptr);
    // The slider sits inside the loading screen, so its parent is the object that must be hidden
    // while the match runs.
    EXPECT_FALSE(flow->slider->transform().parent()->gameObject().activeSelf()) << "the loading screen waits";
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_NE(player->camera.Get(), nullptr);
    EXPECT_NE(Effects::TextHint::template_.Get(), nullptr);
    auto* control = player->GetComponent<Zorv::Microbes::Control::PlayerController>();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->useJoystick) << "the desktop build steers with the keys";
    EXPECT_EQ(control->joystick.Get(), nullptr);
    EXPECT_EQ(Zorv::Player::Progress::LevelManager::CurrentMicrobe(), player);
    std::vector<std::string> errors;
    // The number is read from the open world's data, so the test follows a change there. Enemies()
    // counts the sleeping ones too, without which the sum would fall short.
    EXPECT_EQ(static_cast<int>(Enemies().size()), content::LoadOpenWorld(errors).enemies.amount);
    EXPECT_FALSE(
        Zorv::Mechanics::Teams::TeamInstance::CheckFriend(&player->gameObject(), &enemy->gameObject()));
    EXPECT_TRUE(player->isPlayer);
    EXPECT_FALSE(enemy->isPlayer);
}

TEST_F(PlayScene, ThePlayerWearsTheDefaultSkinAndItsItemsPointOutward) {
    auto* editor = engine::Resources::Load<Zorv::Microbes::Skins::SkinEditor>(content::kPlayerSkinsPath);
    ASSERT_NE(editor, nullptr);
    // Compares addresses: the player wears the very skin object the editor holds, so what the
    // editor changes is what the player has on.
    EXPECT_EQ(player->Skin(), editor->Skin().get());
    EXPECT_EQ(player->Skin()->itemAttachments.size(), player->places.size())
        << "the editor's skin lists every place";
    EXPECT_EQ(player->attachedItems.size(), WornItems(*player));
    for (const auto& attached : player->attachedItems) {
        const Zorv::Microbes::Items::Item* item = attached.Get();
        ASSERT_NE(item, nullptr);
        const engine::Vector3 centre = player->transform().position();
        const engine::Vector3 at = item->transform().position();
        const Vector2 outward = Vector2{at.x - centre.x, at.y - centre.y}.normalized();
        // Both vectors have length 1, so a dot product above 0.9 means the item's up direction is
        // within about 26 degrees of the line from the player's centre.
        EXPECT_GT(Vector2::Dot(item->transform().up(), outward), 0.9f) << item->gameObject().name;
    }
    EXPECT_NE(enemy->Skin(), nullptr) << "the enemies are dressed from their collection";
    EXPECT_FALSE(enemy->attachedItems.empty());
}

TEST_F(PlayScene, TheSkinStoreLogsItsLoadAndTheItemsItsSlotsUse) {
    EXPECT_TRUE(log().Contains("PlayerSkins initialized")) << log().Joined();
    EXPECT_TRUE(log().Contains("Updating item usage"));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerSkins/" + std::to_string(slot))) << slot;
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerSkins/Current", -1), 0);
}

TEST_F(PlayScene, EveryEnemyTheWorldSpawnsIsDressedFromTheSetOfItsLevel) {
    auto* collection =
        engine::Resources::Load<Zorv::Microbes::Skins::SkinCollection>(content::kEnemySkinsPath);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->skinDefaultSelectMode, Zorv::Microbes::Skins::SkinSelectMode::Level);
    ASSERT_GE(collection->skinData.size(), 3u);
    // Levels past the last set keep using it: with three sets, levels 0, 1 and 2 take their own
    // set, and level 5 takes set 2.
    const int lastSet = static_cast<int>(collection->skinData.size()) - 1;
    size_t dressed = 0;
    for (Microbe* spawned : Enemies()) {
        // One asleep beyond the active area has not started: it dresses when it wakes.
        if (!spawned->gameObject().activeInHierarchy()) continue;
        ASSERT_NE(spawned->Skin(), nullptr) << spawned->gameObject().name;
        ++dressed;
        const Zorv::Microbes::Skins::SkinEditor* set =
            collection->GetSkin(std::min(spawned->Level(), lastSet));
        ASSERT_NE(set, nullptr);
        // The skin is compared by address with those of the chosen set, so the same look taken
        // from another set would not pass.
        EXPECT_TRUE(std::any_of(set->skins.begin(), set->skins.end(),
                                [&](const auto& skin) { return skin.get() == spawned->Skin(); }))
            << spawned->gameObject().name << " at level " << spawned->Level();
    }
    // The loop skips sleeping enemies, and with all of them asleep it would have checked nothing;
    // this makes sure it did not pass empty-handed.
    EXPECT_GT(dressed, 0u) << "no enemy is awake near the player";
}

TEST_F(PlayScene, ThePlayerBuysTalentStepsAndTheEnemiesSpendTheirLevelsAtRandom) {
    auto* tree = engine::Resources::Load<Zorv::Microbes::Talents::TalentTree>(content::kTalentTreePath);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(player->talentTree.Get(), tree);
    EXPECT_FALSE(player->talentsByRandom);
    for (Microbe* spawned : Enemies()) {
        EXPECT_EQ(spawned->talentTree.Get(), tree) << spawned->gameObject().name;
        EXPECT_TRUE(spawned->talentsByRandom) << spawned->gameObject().name;
    }
    EXPECT_EQ(tree->AllTalents().size(), 8u) << "every talent of the three branches and the achievements";

    Zorv::Microbes::Talents::Talent* swift = tree->movingTalents.at(0).Get();
    ASSERT_NE(swift, nullptr);
    // Taken before the purchase, to show both that the bought step raises it and that the reset
    // brings it back to the same value.
    const float speed = player->SpeedMultiplier();
    tree->Upgrade(*swift);
    EXPECT_GT(player->SpeedMultiplier(), speed) << "a bought step reaches the living microbe";
    // The bought step is stored under the talent's own key at once, not only kept in the tree.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(swift->PointsTag()), 1);
    tree->ResetAll();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier(), speed);
    // The reset is reported to analytics once, however many talents it clears.
    EXPECT_EQ(analytics().Named("reset_all_abilities").size(), 1u);
}

// A second run of the match over the same stored preferences, as a restarted game is.
class PlayAgain : public PlayScene {
protected:
    void PlayOnceMore() {
        // A static flag outlives the restarted runtime, so it is cleared by hand to give the value
        // a newly started program would have.
        UI::MainMenu::SceneController::sceneIsAlive = false;
        Restart();
        // Emptied so that the log checks after this call see the second run only; the first one
        // wrote the same messages.
        log().Clear();
        engine::Display::UseNull({1280, 720});
        engine::SceneManager::LoadScene("Play");
        Step(2);
        // Only player is looked up again. The enemy pointer still belongs to the first run and
        // must not be used after this call.
        player = Find<Microbe>("Player");
        ASSERT_NE(player, nullptr);
        WaitForTheSkin(*player);
    }
};

TEST_F(PlayAgain, TheSecondRunWearsTheSkinTheFirstSaved) {
    ASSERT_FALSE(player->attachedItems.empty()) << "the default skin wears items";
    // The saved text is read after this reset and before the second run, so comparing it at the
    // end shows that loading a skin does not rewrite it.
    player->ResetAll();  // the editor's reset saves a skin without items
    const std::string saved = engine::PlayerPrefs::GetString("PlayerSkins/0");
    PlayOnceMore();
    EXPECT_TRUE(log().Contains("PlayerSkins initialized"));
    ASSERT_NE(player->Skin(), nullptr);
    for (const auto& attachment : player->Skin()->itemAttachments) EXPECT_EQ(attachment->item, nullptr);
    EXPECT_TRUE(player->attachedItems.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerSkins/0"), saved);
}

TEST_F(PlayAgain, AGarbledSlotIsLoggedByItsKeyAndTheDefaultSkinIsWorn) {
    // Counted while the default skin is still worn from the first run, as the number the second
    // run has to reach again.
    const size_t worn = player->attachedItems.size();
    // JSON broken off after a key, as a half-written save would be. The second run must fall back
    // to the default skin yet leave this text in the store.
    engine::PlayerPrefs::SetString("PlayerSkins/0", R"({"colorSetup": )");
    PlayOnceMore();
    EXPECT_TRUE(log().Contains("PlayerSkins/0: the saved skin is not read: not JSON")) << log().Joined();
    EXPECT_EQ(player->attachedItems.size(), worn) << "the default skin's items";
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerSkins/0"), R"({"colorSetup": )") << "the text is kept";
}

TEST_F(PlayScene, TheCameraFollowsThePlayer) {
    input().PressKey(KeyCode::RightArrow);
    input().PressKey(KeyCode::UpArrow);
    StepSeconds(2.0f);
    const engine::Vector3 body = player->transform().position();
    const engine::Vector3 view = engine::Camera::main()->transform().position();
    EXPECT_GT(body.x, 1.0f) << "the keys steer the player";
    // The camera trails behind a moving target, so it only has to be within 3 units of the player
    // after 2 s of steering, not on top of it.
    EXPECT_LT(Vector2::Distance({body.x, body.y}, {view.x, view.y}), 3.0f);
}

// Expected values come from the same data file the scene was built from, so a retuned number does
// not break the test, while one written into the code would.
TEST_F(PlayScene, TheCameraTheReplayAndTheArenaTakeTheirNumbersFromTheData) {
    std::vector<std::string> errors;
    const content::PlaySpec spec = content::LoadPlay(errors);
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), spec.camera.viewSize);
    auto* follow = camera->GetComponent<FollowingTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->speed, spec.camera.followSpeed);
    auto* flow = engine::FindObjectOfType<UI::MainMenu::SceneController>();
    ASSERT_NE(flow, nullptr);
    EXPECT_FLOAT_EQ(flow->delay, spec.replayDelay);
    engine::GameObject* rim = engine::GameObject::Find("Rim");
    ASSERT_NE(rim, nullptr);
    auto* ring = rim->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->color(), spec.arena.rimColor);
}

TEST_F(PlayScene, AnEnemyBittenToDeathBurstsIntoFoodIsRemovedAndIsReplacedInALeastFilledCell) {
    using Zorv::World::Areas::AreaPresence;
    using Zorv::World::Areas::Grid::AreaGrid;
    // The grid keeps a count of enemies under a key. The test reads that count at three moments:
    // before the fight, while the dead body still lies there, and after the replacement has come.
    AreaGrid* grid = AreaGrid::currentGrid.Get();
    ASSERT_NE(grid, nullptr);
    // The search includes inactive children, so the presence is found even on a part that is
    // switched off.
    const std::string key = enemy->GetComponentInChildren<AreaPresence>(true)->key;
    const int amount = grid->GetTag(key)->amount;
    StillEnemies();
    // A Ref turns empty when its object is destroyed, which is how the removal of the body is seen
    // later on. The plain enemy pointer could not tell.
    engine::Ref<Microbe> bitten = enemy;
    // These listeners are never removed and may be called after the test body has returned, so
    // what they write to is held by shared pointers, not by locals.
    auto deaths = std::make_shared<int>(0);
    enemy->OnDeathEvent.AddListener([deaths](Microbe*) { ++*deaths; });
    // Where a replacement may go, as the world sees it while the dead one still counts.
    auto leastFilled = std::make_shared<std::vector<engine::Vector2Int>>();
    enemy->OnDestroyEvent.AddListener([leastFilled, key](Microbe*) {
        // The grid may already be gone when the enemy is destroyed, as when the whole scene is
        // taken down, hence the check.
        if (AreaGrid* world = AreaGrid::currentGrid.Get()) *leastFilled = world->MostFreeCoordinates(key);
    });
    auto replacements = std::make_shared<std::vector<engine::Vector2Int>>();
    // Turns the place of each newly spawned object into the coordinates of its cell, so it can be
    // compared with the cells that were least filled.
    grid->GetTag(key)->spawner->OnSpawn.AddListener(
        [replacements, grid](engine::GameObject* object, const std::string&) {
            const engine::Vector3 at = object->transform().position();
            const auto* cell = grid->GetCellOnPos({at.x, at.y});
            replacements->push_back({cell->x, cell->y});
        });

    for (int frame = 0; frame < 45 * 60 && *deaths == 0; ++frame) {
        const engine::Vector3 at = enemy->transform().position();
        HoldKeysToward({at.x, at.y});
        Step();
    }
    // Exactly one: the loop stops at the first death, and a second announcement of the same death
    // in that frame would also fail.
    ASSERT_EQ(*deaths, 1) << "the player never killed the enemy";
    ReleaseKeys();
    EXPECT_TRUE(player->IsAlive());
    engine::GameObject* drop = engine::GameObject::Find("Plasma drop");
    ASSERT_NE(drop, nullptr) << "a killed enemy always leaves plasma";
    EXPECT_EQ(drop->GetComponentInChildren<AreaPresence>(true), nullptr) << "what falls does not count";
    // Since the dead body still counts, the world sees no gap yet and sends no replacement. This
    // is why the least-filled cells are asked for at the removal and not at the death.
    EXPECT_EQ(grid->RegisteredCount(key), amount) << "the body counts until it is removed";

    StepSeconds(3.0f);
    EXPECT_FALSE(bitten) << "the body is removed";
    EXPECT_FALSE(log().Contains("comes back in")) << "nothing revives it";
    ASSERT_EQ(replacements->size(), 1u);
    // Several cells can share the lowest count, so the replacement may be in any of them.
    EXPECT_NE(std::find(leastFilled->begin(), leastFilled->end(), replacements->front()), leastFilled->end())
        << "the replacement went to a least-filled cell";
    EXPECT_EQ(grid->RegisteredCount(key), amount);
    EXPECT_EQ(static_cast<int>(Enemies().size()), amount);
}

TEST_F(PlayScene, ThePlayersKillShowsInTheFeedByTheVictimsNameAndGoesAfterItsLife) {
    EXPECT_TRUE(FeedLines().empty());
    auto* results = player->GetComponent<Zorv::Player::Progress::Results::BattleResultsTracker>();
    ASSERT_NE(results, nullptr);
    // Copied now, because the body, and its name with it, is removed some time after the death.
    const std::string victim = enemy->gameObject().name;
    HuntDown(*enemy);
    ASSERT_FALSE(enemy->IsAlive()) << "the player never killed the enemy";
    ASSERT_TRUE(player->IsAlive());
    // One more frame gives the feed time to show the line before it is read.
    Step();
    EXPECT_EQ(FeedLines(), std::vector<std::string>{"You killed " + victim});
    EXPECT_EQ(results->Kills(), 1);
    EXPECT_GE(results->Damage(), enemy->mainInjuring->MaxHealth()) << "every hit counts toward the damage";
    // 4.4 s is just short of the 4.5 s a line stays. The 0.7 s further on makes 5.1 s, which
    // leaves room for the moment when game time ran slowly.
    StepSeconds(4.4f);
    EXPECT_EQ(FeedLines().size(), 1u);
    // The killing bite's slow motion held game time back for a moment.
    StepSeconds(0.7f);
    EXPECT_TRUE(FeedLines().empty()) << "the line is gone 4.5 s of game time after the kill";
}

TEST_F(PlayScene, ThePlayersDeathIsCountedAndTheMatchStartsAgain) {
    // A static count carries over from tests run earlier in the same process, so it is set to zero
    // here. The level manager's own count is compared with its earlier value instead.
    Zorv::Microbes::Control::PlayerController::deathCount = 0;
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
    ASSERT_NE(levels, nullptr);
    const int deathsBefore = levels->Deaths();
    engine::Ref<Microbe> first = player;
    // Far more damage than any health the player could have left, so a single call kills it,
    // without depending on an enemy.
    player->mainInjuring->Damage(1.0e6f);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(levels->Deaths(), deathsBefore + 1);
    StepSeconds(1.0f);
    EXPECT_EQ(Zorv::Microbes::Control::PlayerController::deathCount, 1)
        << "no interstitial is loaded yet: the death is counted";

    // The old player disappears only when the scene is loaded again, so an empty Ref marks the new
    // match. The loop gives that 10 s at most.
    for (int frame = 0; frame < 10 * 45 && first; ++frame) Step();
    EXPECT_FALSE(first) << "the match is loaded afresh";
    Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play");
    // The fixture's player pointer belongs to the match that has ended, so the new one has to be
    // found by name.
    Microbe* again = Find<Microbe>("Player");
    ASSERT_NE(again, nullptr);
    WaitForTheSkin(*again);
    EXPECT_TRUE(again->IsAlive());
    EXPECT_EQ(again->attachedItems.size(), WornItems(*again)) << "the new player wears the same skin again";
    EXPECT_EQ(Zorv::Player::Progress::LevelManager::CurrentMicrobe(), again);
}

// The purses and the status-effect icons.

engine::Text* PurseText(const std::string& fullName) {
    // Null is returned when the purse, its Amount child or the text on that child is missing.
    engine::GameObject* purse = engine::GameObject::Find("Purse " + fullName);
    engine::Transform* amount = purse ? purse->transform().Find("Amount") : nullptr;
    return amount ? amount->gameObject().GetComponent<engine::Text>() : nullptr;
}

// The sting an enemy wears; when the skins drawn gave it to none, one is put on the enemy.
Zorv::Mechanics::Influences::MicrobeInfluenceZone* StingOf(Microbe& enemy, Microbe* other) {
    using Zorv::Mechanics::Influences::MicrobeInfluenceZone;
    // The enemy itself is tried first, then the other one, which may be null. The test needs a
    // known source for the effect, while the skins are partly drawn at random.
    for (Microbe* wearer : {&enemy, other}) {
        if (!wearer) continue;
        if (auto* zone = wearer->GetComponentInChildren<MicrobeInfluenceZone>()) return zone;
    }
    auto attachment = std::make_shared<Zorv::Microbes::Skins::ItemAttachment>();
    attachment->item = content::ItemTemplate("Sting");
    attachment->boneID = 7;
    enemy.Attach(attachment);
    // Looked up right after attaching, with no frame between, so the test counts on the item being
    // created within the Attach call.
    return enemy.GetComponentInChildren<MicrobeInfluenceZone>();
}

TEST_F(PlayScene, EachBodysColliderTakesTheOutlineOfItsSideBonesOnce) {
    for (Microbe* microbe : {player, enemy}) {
        auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(microbe->collider.Get());
        ASSERT_NE(polygon, nullptr) << microbe->gameObject().name;
        auto* outline = microbe->GetComponent<PolygonColliderByPoints>();
        ASSERT_NE(outline, nullptr);
        // The component switches itself off once the outline is built; left on, it could work the
        // shape out again.
        EXPECT_FALSE(outline->enabled()) << "built on the first frame, then left alone";
        const size_t sides = microbe == player ? 12u : 10u;
        const float radius = microbe == player ? 1.2f : 1.0f;
        ASSERT_EQ(polygon->GetPath(0).size(), sides) << "a ring of even turns keeps every point";
        // The outline runs 0.1 inside the ring of bones: 1.2 - 0.1 gives 1.1 for the player, and
        // 1.0 - 0.1 gives 0.9 for the enemy, each within 0.05.
        for (Vector2 p : polygon->GetPath(0))
            EXPECT_NEAR(p.magnitude(), radius - 0.1f, 0.05f) << "inside the bones";
        EXPECT_GT(polygon->shapeCount(), 0);
    }
}

// The player, hurt, steered with its jaws into the first enemy: the jaws grab and feed, and
// the hook on its side catches too.
TEST_F(PlayScene, TheJawsGrabWhatTheyBiteForHalfASecondAndTheHookHoldsItForOne) {
    using Zorv::Microbes::Items::Mechanics::Jaws;
    // A still enemy cannot bite back, so every change of the player's health measured below comes
    // from its own jaws.
    StillEnemies();
    Jaws* jaws = nullptr;
    HookUp* hook = nullptr;
    for (const auto& attached : player->attachedItems) {
        // The jaws are sought on the item itself and the hook among its children as well. The
        // first of each is kept, and an attachment already gone is skipped.
        if (!jaws && attached) jaws = attached->GetComponent<Jaws>();
        if (!hook && attached) hook = attached->GetComponentInChildren<HookUp>();
    }
    ASSERT_NE(jaws, nullptr) << "the jaws item carries its mechanic";
    ASSERT_NE(hook, nullptr) << "the default skin wears a hook";
    EXPECT_FLOAT_EQ(jaws->myPower, 50.0f);
    EXPECT_FLOAT_EQ(jaws->enemyPower, 25.0f);

    Zorv::Mechanics::Injurable& health = *player->mainInjuring;
    // Lowered from the maximum to leave room for healing. At full health the gain would be cut off
    // and the ratio checked at the end would not hold.
    health.Health(60.0f);
    // The bitten body hears of its hit just before the bite's own signal feeds the biter.
    float before = 0.0f, dealt = 0.0f, healed = 0.0f;
    for (Microbe* other : Enemies())
        other->mainInjuring->OnDamaged.AddListener(
            [&](Zorv::Mechanics::Injurable*, float, float) { before = health.Health(); });
    jaws->regeneratingDamagable->OnDamaged.AddListener(
        [&](Zorv::Mechanics::Injurable*, float received, float) {
            dealt += received;
            // The gain is the health now less the health noted as the hit landed. With 60 noted
            // and a bite of 10, health becomes 63, so 3 is added to healed and 10 to dealt.
            healed += health.Health() - before;
        });
    std::vector<float> hooks, unhooks;
    hook->OnHook.AddListener([&] { hooks.push_back(engine::Time::time()); });
    hook->OnUnHook.AddListener([&] { unhooks.push_back(engine::Time::time()); });

    engine::Ref<Zorv::Mechanics::Physics::Interactions::Attraction> grab;
    float grabbedAt = 0.0f;
    auto steer = [&] {
        const engine::Vector3 at = enemy->transform().position();
        HoldKeysToward({at.x, at.y});
        Step();
    };
    for (int frame = 0; frame < 45 * 60 && !grab; ++frame) {
        steer();
        // The time is taken in the first frame in which the jaws report a grab. Assigning in the
        // condition also keeps that very bond, so a later grab is not mistaken for it.
        if ((grab = jaws->Grab())) grabbedAt = engine::Time::time();
    }
    ASSERT_TRUE(grab.IsAlive()) << "the jaws never grabbed";
    const std::string grabName = "Player<=(A)=>" + enemy->gameObject().name;
    EXPECT_EQ(grab->gameObject().name, grabName);
    // The hook may have caught the same enemy first: its bond carries the same name.
    engine::GameObject* named = engine::GameObject::Find(grabName);
    ASSERT_NE(named, nullptr) << "the bond is in the scene under its name";
    if (named != &grab->gameObject()) {
        ASSERT_NE(hook->Attraction(), nullptr);
        EXPECT_EQ(named, &hook->Attraction()->gameObject());
    }
    while (grab && engine::Time::time() < grabbedAt + 2.0f) steer();
    // The start and the end are both noticed only between frames, so each can be seen a little
    // late, which is why 2.5 frames are allowed.
    EXPECT_NEAR(engine::Time::time() - grabbedAt, 0.5f, 2.5f * testsupport::kFrame) << "a grab lasts 0.5 s";

    // Steering goes on until 1.2 s after the first catch, a little beyond the 1 s hold, so that
    // the release has been heard. Without a catch it gives up after 30 s.
    for (int frame = 0; frame < 45 * 30 && (hooks.empty() || engine::Time::time() < hooks[0] + 1.2f); ++frame)
        steer();
    ASSERT_FALSE(hooks.empty()) << "the hook never caught";
    ASSERT_FALSE(unhooks.empty());
    EXPECT_NEAR(unhooks[0] - hooks[0], 1.0f, 1.5f * testsupport::kFrame) << "the hook holds for 1 s";
    // Later catches may be released too, so only releases before the 1.2 s mark are counted. One
    // shows that the hook lets go once and does not repeat the signal.
    EXPECT_EQ(std::count_if(unhooks.begin(), unhooks.end(), [&](float t) { return t < hooks[0] + 1.2f; }), 1);

    // Without any damage the next check would compare zero with zero and pass while showing
    // nothing.
    ASSERT_GT(dealt, 0.0f);
    EXPECT_NEAR(healed, 0.3f * dealt, 1e-3f) << "the bites healed the player by 0.3 x their damage";
    EXPECT_LT(health.Health(), health.MaxHealth()) << "the healing was not cut by the maximum";
}

// The match for a player 1 XP short of the first level-up.
class PlayEating : public PlayScene {
protected:
    void SetUp() override {
        // Stored before the base SetUp loads the match, so that the level manager starts from
        // these points.
        engine::PlayerPrefs::SetInt("PlayerXP", 44);
        PlayScene::SetUp();
        StillEnemies();
        levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
        ASSERT_NE(levels, nullptr);
    }
    // Steers onto the nearest food of the kind, frame by frame, until done() or time runs out.
    template <class Done>
    bool SteerOntoFood(const std::function<bool(const Food&)>& wanted, Done done, float seconds = 30.0f) {
        // done() is asked before each frame and once more after the keys are let go, so a goal
        // reached in the last frame still counts. At 45 frames a second the default 30 s is 1350
        // frames.
        for (int frame = 0; frame < static_cast<int>(45 * seconds) && !done(); ++frame) {
            // The nearest morsel is chosen anew each frame, because the one aimed at may have been
            // eaten or have moved. When none fits, the keys held last stay down and the player
            // keeps swimming.
            if (Food* food = playtest::NearestFood(*player, wanted)) {
                const engine::Vector3 at = food->transform().position();
                HoldKeysToward({at.x, at.y});
            }
            Step();
        }
        ReleaseKeys();
        return done();
    }

    // The world's food that pays coins (the pool names its objects after itself).
    static bool PaysCoins(const Food& food) { return !food.dropFromMicrobe && !food.coins.empty(); }
    static std::function<bool(const Food&)> Named(std::string name) {
        // The name is captured by value, since the returned function is used after this call has
        // ended.
        return [name](const Food& food) { return food.gameObject().name == name; };
    }

    Zorv::Player::Progress::LevelManager* levels = nullptr;
};

TEST_F(PlayEating, EveryMicrobeHasAMouthAndTheArenaIsStrewnWithFood) {
    std::vector<Microbe*> everyone = Enemies();
    everyone.push_back(player);
    for (const Microbe* microbe : everyone)
        EXPECT_NE(microbe->GetComponentInChildren<Catch>(true), nullptr) << microbe->gameObject().name;
    EXPECT_GE(engine::GameObject::FindGameObjectsWithTag("Food").size(), 30u);
    EXPECT_EQ(enemy->drop.size(), 2u) << "the enemies burst into food";
    EXPECT_EQ(levels->plasma->coinTag, "Plasma");
    EXPECT_EQ(levels->gen->coinTag, "Genes");
    EXPECT_NE(levels->talentTree.Get(), nullptr);
}

TEST_F(PlayEating, EatingRaisesThePurseAndTheStoredAmountTogether) {
    ASSERT_EQ(PurseText("Genes")->text(), "0");
    ASSERT_TRUE(SteerOntoFood(PaysCoins, [] { return engine::PlayerPrefs::GetInt("Genes") > 0; }))
        << "the player never ate a morsel";
    // The purse is read without another frame in between, so the display may not lag behind the
    // stored amount.
    const int stored = engine::PlayerPrefs::GetInt("Genes");
    EXPECT_EQ(PurseText("Genes")->text(), std::to_string(stored)) << "the purse shows what is stored";
}

TEST_F(PlayEating, EatingLevelsThePlayerUpAndAKilledEnemysDropPaysPlasmaByTheFormula) {
    ASSERT_EQ(levels->LevelID(), 0);
    ASSERT_EQ(levels->Xp(), 44);
    // With 44 points at the start, one more is enough, so eating has to raise the level from 0 to
    // 1.
    ASSERT_TRUE(SteerOntoFood({}, [&] { return levels->LevelID() == 1; })) << "the player never ate";
    const auto completed = analytics().Named("level_complete");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].levelIndex, 1);
    EXPECT_EQ(completed[0].IntParameter("dna"), player->Skin()->DNAPoints())
        << "the player's microbe is described";
    // Counts whole log lines equal to the message, which shows it was sent once; a plain search
    // would be content with one or more.
    const auto sent =
        std::count_if(log().lines().begin(), log().lines().end(),
                      [](const engine::LogLine& line) { return line.text == "Send level completing data"; });
    EXPECT_EQ(sent, 1) << log().Joined();
    EXPECT_EQ(levels->talentTree->Points(), 1) << "the level-up grants a talent point";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel"), 1);

    // The level the food falls at, and the DNA it carries, are taken at the enemy's death.
    int fellAtLevel = -1;
    int fallenDNA = -1;
    // Noted in the death event because the player may gain a level on its way to the drop, while
    // the payment follows the level at the death.
    enemy->OnDeathEvent.AddListener([&](Microbe* dead) {
        fellAtLevel = levels->LevelID();
        fallenDNA = dead->Skin()->DNAPoints();
    });
    for (int frame = 0; frame < 45 * 60 && enemy->IsAlive(); ++frame) {
        const engine::Vector3 at = enemy->transform().position();
        HoldKeysToward({at.x, at.y});
        Step();
    }
    ReleaseKeys();
    ASSERT_FALSE(enemy->IsAlive()) << "the player never killed the enemy";
    ASSERT_TRUE(player->IsAlive());
    // Makes sure that neither the food eaten earlier nor the kill itself paid plasma, so that the
    // amount checked below comes from the drop alone.
    ASSERT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 0) << "only the drop pays plasma";
    ASSERT_TRUE(SteerOntoFood(Named("Plasma drop"), [] { return engine::PlayerPrefs::GetInt("Plasma") > 0; }))
        << "the player never ate the drop";

    std::vector<std::string> errors;
    const content::EatingSpec eating = content::LoadEating(errors);
    const content::FoodSpec* drop = eating.Food("Plasma drop");
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->coins.size(), 1u);
    // At level 1, with 4 DNA fallen against the player's 9, this is (1/11 + 1) * (0.75 + 0.25 *
    // 5/10), about 0.955, so 10 coins would pay 10 after rounding. Equal DNA makes the second
    // factor 1. The + 1 on both sides keeps a skin without DNA from dividing by zero.
    const float factor = (static_cast<float>(fellAtLevel) / 11.0f + 1.0f) *
                         (0.75f + 0.25f * static_cast<float>(fallenDNA + 1) /
                                      static_cast<float>(player->Skin()->DNAPoints() + 1));
    // Rounds to the nearest whole number, with a half going to the even side by default: 2.5 gives
    // 2 and 3.5 gives 4. A plain cast would cut 10.9 down to 10.
    const int expected = static_cast<int>(std::nearbyint(factor * static_cast<float>(drop->coins[0].amount)));
    // Small amounts can round back to the unscaled number, and the test could then not tell
    // whether the formula was used at all.
    ASSERT_NE(expected, drop->coins[0].amount) << "the data must show the factor";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), expected)
        << "level " << fellAtLevel << ", DNA " << fallenDNA << " against " << player->Skin()->DNAPoints();
    EXPECT_EQ(levels->EarnedPlasma(), expected) << "the level manager counts what the player earns";
}

TEST_F(PlayScene, EachCurrencyLogsItsLoadAndItsPurseShowsIt) {
    EXPECT_TRUE(log().Contains(" plasma is initialized : 0")) << log().Joined();
    EXPECT_TRUE(log().Contains("genes is initialized : 0"));
    engine::Text* plasma = PurseText("Plasma");
    ASSERT_NE(plasma, nullptr);
    EXPECT_EQ(plasma->text(), "0");
    // The purse takes its colour and its icon from the currency itself, so both are compared with
    // the loaded asset.
    auto* currency = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    EXPECT_EQ(plasma->color(), currency->coinColor);
    auto* icon = engine::GameObject::Find("Purse Plasma")->transform().Find("Icon");
    EXPECT_EQ(icon->gameObject().GetComponent<engine::Image>()->sprite(), currency->coinIcon);
}

// Two payments show that the second adds to the first, 7 + 5 = 12, and the last line that paying
// one currency leaves the other's purse alone.
TEST_F(PlayScene, WhatThePlayerIsPaidRaisesThePurseAndTheStoredAmountTogether) {
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    player->AddCoins(plasma, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 7);
    EXPECT_EQ(PurseText("Plasma")->text(), "7");
    player->AddCoins(plasma, 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Plasma"), 12);
    EXPECT_EQ(PurseText("Plasma")->text(), "12");
    EXPECT_EQ(PurseText("Genes")->text(), "0");
}

TEST_F(PlayScene, AStingShowsOneRedIconThatGoesWithTheEffect) {
    Microbe* other = nullptr;
    for (Microbe* candidate : Enemies()) {
        // Any enemy but the fixture's own will do; the last one found is kept, and it stays null
        // when there is just one.
        if (candidate != enemy) other = candidate;
    }
    auto* zone = StingOf(*enemy, other);
    ASSERT_NE(zone, nullptr);
    Step();
    engine::GameObject* bad = engine::GameObject::Find("Bad Effects");
    ASSERT_NE(bad, nullptr);
    const float speed = player->SpeedMultiplier();
    // The contact is reported by a direct call instead of steering the player into the sting, so
    // the moment the effect begins is known exactly.
    zone->OnTriggerEnter2D(*player->collider);
    Step();
    ASSERT_EQ(bad->transform().childCount(), 1);
    auto* icon = bad->transform().GetChild(0)->gameObject().GetComponent<Zorv::UI::InfluenceStateIcon>();
    ASSERT_NE(icon, nullptr);
    const engine::Color red = icon->sectorCompleted->color();
    // Judged by proportion, red more than twice green, so the exact shade in the data can change.
    EXPECT_GT(red.r, 2.0f * red.g) << "a bad effect's icon is red";
    EXPECT_LT(player->SpeedMultiplier(), speed) << "the sting slows";
    StepSeconds(1.0f);
    const float drained = icon->sectorCompleted->fillAmount();
    EXPECT_LT(drained, 0.75f);
    zone->OnTriggerEnter2D(*player->collider);  // stung again: refreshed, not doubled
    Step();
    EXPECT_EQ(bad->transform().childCount(), 1);
    // The icon and the effect behind it are counted separately: one icon could still hide two
    // effects that both slow the player.
    EXPECT_EQ(player->GetComponents<Zorv::Mechanics::Influences::MicrobeInfluence>().size(), 1u);
    EXPECT_GT(icon->sectorCompleted->fillAmount(), drained);
    // Counted from the second sting, 3.5 s is longer than the effect lasts. The speed must then be
    // back at its earlier value, with nothing left over from the refresh.
    StepSeconds(3.5f);
    EXPECT_EQ(bad->transform().childCount(), 0) << "the icon goes with the effect";
    EXPECT_FLOAT_EQ(player->SpeedMultiplier(), speed);
}

TEST_F(PlayScene, TheArenaCellsDrift) {
    engine::GameObject* arena = engine::GameObject::Find("Arena");
    ASSERT_NE(arena, nullptr);
    engine::Transform* drift = nullptr;
    for (engine::Transform* child : arena->transform().children()) {
        // Not every child of the arena is a cell, so the name is checked first, and the search
        // stops at the first cell that has a drifting part.
        if (child->gameObject().name == "Cell") drift = child->Find("Drift");
        if (drift) break;
    }
    ASSERT_NE(drift, nullptr);
    EXPECT_TRUE(engine::Tweens::IsTweening(*drift));
    const engine::Vector3 before = drift->localPosition();
    StepSeconds(1.0f);
    EXPECT_NE(drift->localPosition(), before);
}

class MainMenuScene : public testsupport::SceneTest {};

// One row for a menu button: its object name, where to click and the scene it must open.
struct ModeButton {
    const char* button;
    Vector2 at;  // where the layout puts its middle, as shares of the screen
    const char* scene;
};

class MenuModeButtons : public MainMenuScene, public ::testing::WithParamInterface<ModeButton> {};

TEST_P(MenuModeButtons, LeadIntoTheirMatch) {
    const ModeButton& mode = GetParam();
    // The screen size is set before the menu is loaded, because the click below is worked out for
    // the same 1280 x 720 layout.
    engine::Display::UseNull({1280, 720});
    content::RegisterAll();
    engine::SceneManager::LoadScene(0);
    Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    ASSERT_NE(engine::GameObject::Find(mode.button), nullptr);
    StepSeconds(2.5f);  // the title and the buttons grow in first
    auto& input = runtime().GetSystem<engine::InputSystem>();
    // The shares become pixels: {0.5, 0.38} gives x = 640 and y = 273.6.
    const Vector2 click{mode.at.x * 1280.0f, mode.at.y * 720.0f};
    input.PointerDown(engine::kMousePointerId, click);
    // A frame runs between press and release, so the button sees the two as separate events, as
    // with a real click.
    Step();
    input.PointerUp(engine::kMousePointerId, click);
    // Loading takes some frames, so up to 30 are allowed, and the check after the loop decides.
    for (int frame = 0; frame < 30 && engine::SceneManager::GetActiveScene().name() != mode.scene; ++frame)
        Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), mode.scene);
    EXPECT_TRUE(log().Contains("Scene is dead!"));
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuModeButtons,
                         ::testing::Values(ModeButton{"Play", {0.5f, 0.38f}, "Play"},
                                           ModeButton{"Battle Royale", {0.78f, 0.38f}, "PlayBattleRoyal"}),
                         [](const ::testing::TestParamInfo<ModeButton>& row) {
                             // Named after the scene and not the button, since "Battle Royale"
                             // holds a space, which GoogleTest does not accept in a test name.
                             return std::string(row.param.scene);
                         });

TEST_F(MainMenuScene, TheTitleAndThePlayButtonGrowInOneAfterTheOther) {
    engine::Display::UseNull({1280, 720});
    content::RegisterAll();
    engine::SceneManager::LoadScene(0);
    Step(2);
    engine::GameObject* title = engine::GameObject::Find("Title");
    engine::GameObject* play = engine::GameObject::Find("Play");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(play, nullptr);
    bool titleFirst = false;
    for (int frame = 0; frame < 200; ++frame) {
        const float titleScale = title->transform().localScale().x;
        const float playScale = play->transform().localScale().x;
        // At least one frame must show the title growing while the button is still at zero. The
        // check below only rules out the reverse order, so without this flag both could grow
        // together and pass.
        if (titleScale > 0.0f && playScale == 0.0f) titleFirst = true;
        EXPECT_FALSE(playScale > 0.0f && titleScale == 0.0f) << "the button came before the title";
        Step();
    }
    EXPECT_TRUE(titleFirst);
    // 200 frames are about 4.4 s, enough for both to finish, so each must now have its full size.
    EXPECT_FLOAT_EQ(title->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.0f);
}

}  // namespace

namespace {

// The match HUD of Play: the player's HP bars over the enemies, the labels, the slow motion.
class PlayHud : public PlayScene {
protected:
    UI::MicrobeHPShowing& Bars() { return *player->GetComponent<UI::MicrobeHPShowing>(); }
    // Returns a list, so that a second bar for the same microbe is seen as well as a missing one.
    // The bars stay owned by the component, and the pointers are good only until it drops them.
    std::vector<const UI::MicrobeHPBar*> BarsOf(const Microbe& microbe) {
        std::vector<const UI::MicrobeHPBar*> found;
        for (const auto& bar : Bars().hPBars) {
            if (bar->Microbe() == &microbe) found.push_back(bar.get());
        }
        return found;
    }
    // Two of the enemies the world spawned, brought into view beside the player and held still
    // long enough for the detector and the labels to find them.
    std::vector<Microbe*> InView() {
        // The minds go first, otherwise the enemies would swim away from the places given below.
        StillEnemies();
        std::vector<Microbe*> shown;
        const engine::Vector3 at = player->transform().position();
        for (Microbe* other : Enemies()) {
            if (shown.size() == 2) break;
            // The first goes 3 units to the left of the player and the second 3 to the right, each
            // keeping its own depth. With fewer than two enemies the list is shorter.
            const float side = shown.empty() ? -3.0f : 3.0f;
            other->transform().SetPosition({at.x + side, at.y, other->transform().position().z});
            shown.push_back(other);
        }
        StepSeconds(0.3f);
        return shown;
    }
    // The player's jaws: what its bite deals goes through them.
    Zorv::Mechanics::Damagable& Jaws() {
        // Takes the first damage dealer of the first attached item that has one, and does not
        // check what kind of item that is.
        for (const auto& item : player->attachedItems) {
            if (item && !item->damagables.empty()) return *item->damagables[0];
        }
        // The function returns a reference and has no null to give back, so it throws, which
        // GoogleTest reports as a failure of the running test.
        throw std::runtime_error("the player has no damage dealer");
    }
};

TEST_F(PlayHud, EachEnemyInViewHasOneBarTwoUnitsAboveIt) {
    ASSERT_NE(player->GetComponent<UI::MicrobeHPShowing>(), nullptr);
    EXPECT_TRUE(BarsOf(*player).empty()) << "the player's own HP is the status bar's";
    for (Microbe* shown : InView()) {
        const std::string name = shown->gameObject().name;
        const auto bars = BarsOf(*shown);
        // Has to end the test on failure, since the lines below read the first bar.
        ASSERT_EQ(bars.size(), 1u) << name;
        const engine::Vector3 bar = bars[0]->progressBar()->transform().position();
        const engine::Vector3 centre = shown->transform().position();
        EXPECT_NEAR(bar.x, centre.x, 0.3f) << name;
        // The bar follows the body from frame to frame, so it may be up to 0.3 units off its place
        // 2 units above the centre.
        EXPECT_NEAR(bar.y, centre.y + 2.0f, 0.3f) << name;
        EXPECT_FLOAT_EQ(bars[0]->progressBar()->maxValue, shown->mainInjuring->MaxHealth()) << name;
    }
}

// The names of the colliders that came into its object's triggers or colliders.
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> met;
    void OnTriggerEnter2D(engine::Collider2D& other) override { met.push_back(other.gameObject().name); }
    bool Met(const std::string& name) const { return std::find(met.begin(), met.end(), name) != met.end(); }
};

TEST_F(PlayHud, TheHPDetectorMeetsTheBodiesComingIntoViewButNotTheirBitesNorTheFood) {
    StillEnemies();
    const engine::Vector3 at = player->transform().position();
    // Far out of view first, so that coming back is a new meeting.
    for (Microbe* other : Enemies()) other->transform().SetPosition({at.x + 500.0f, at.y, 0.0f});
    std::vector<engine::GameObject*> food = engine::GameObject::FindGameObjectsWithTag("Food");
    ASSERT_FALSE(food.empty());
    // Placed 20 units away from where the enemies were sent, so that the food does not lie among
    // them.
    food[0]->transform().SetPosition({at.x + 500.0f, at.y + 20.0f, 0.0f});
    Step(2);
    Microbe& shown = *enemy;
    engine::Transform* mouth = shown.transform().Find("Mouth");
    ASSERT_NE(mouth, nullptr);
    // The logs are added only after everything has been moved away, so they hold nothing from
    // meetings at the start of the match.
    auto& bodyLog = shown.gameObject().AddComponent<TriggerLog>();
    auto& mouthLog = mouth->gameObject().AddComponent<TriggerLog>();
    auto& foodLog = food[0]->AddComponent<TriggerLog>();
    shown.transform().SetPosition({at.x + 3.0f, at.y, 0.0f});
    // 4 across and 3 up puts the food 5 units from the player, near enough for the detector to
    // reach while not right at the player's mouth.
    food[0]->transform().SetPosition({at.x - 4.0f, at.y + 3.0f, 0.0f});
    StepSeconds(0.3f);
    EXPECT_TRUE(bodyLog.Met("hpdetectZone"));
    EXPECT_EQ(BarsOf(shown).size(), 1u);
    // These two mean something only because the body, brought in at the same time, did meet the
    // zone. A detector that met nothing would fail on the body's check first.
    EXPECT_FALSE(mouthLog.Met("hpdetectZone"));
    EXPECT_FALSE(foodLog.Met("hpdetectZone"));
}

TEST_F(PlayHud, EveryMicrobeCarriesItsNameAndTheStatusBarShowsThePlayer) {
    std::vector<std::string> names{"Player"};
    for (Microbe* shown : InView()) names.push_back(shown->gameObject().name);
    Step();
    // The names are looked for among what the last frame drew, so a label that exists but is not
    // shown would fail.
    const engine::DrawList& frame = runtime().GetSystem<engine::RenderSystem>().lastFrame();
    for (const std::string& name : names) EXPECT_NE(frame.FindText(name), nullptr) << name;
    auto* status = engine::FindObjectOfType<Zorv::UI::StatusBar>();
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(status->HPBar->Value(), player->mainInjuring->Health());
    // Levels are counted from 0 inside and shown from 1, so a new player with LevelID 0 reads "1".
    EXPECT_EQ(status->levelText->Text(), std::to_string(status->levelManager->LevelID() + 1));
}

TEST_F(PlayHud, ABiteSetsTheBarToTheHPLeft) {
    auto& health = *enemy->mainInjuring;
    const auto bars = BarsOf(*enemy);
    // The enemy is not moved here, so the test relies on the nearest one being in view, with its
    // bar, from the start.
    ASSERT_EQ(bars.size(), 1u);
    // The damage goes through the player's own dealer, as a real bite would. Only a loss of health
    // is demanded, not 12 exactly; what matters is that the bar shows whatever is left, with no
    // frame in between.
    Jaws().Damage(&health, 12.0f);
    EXPECT_LT(health.Health(), health.MaxHealth());
    EXPECT_FLOAT_EQ(bars[0]->progressBar()->Value(), health.Health());
}

TEST_F(PlayHud, AKillingBiteSlowsTimeForHalfASecondAndTheDeadEnemysBarGoes) {
    auto* slowMotion = engine::FindObjectOfType<Zorv::UI::Controller>();
    ASSERT_NE(slowMotion, nullptr);
    ASSERT_EQ(BarsOf(*enemy).size(), 1u);
    // A Ref, because the bar is to be destroyed and the test has to see that it is gone.
    engine::Ref<ProgressBar> bar = BarsOf(*enemy)[0]->progressBar();
    Jaws().Damage(enemy->mainInjuring.Get(), 10000.0f);
    // The slow motion is started by the kill itself, within the same call, before any frame has
    // passed.
    EXPECT_EQ(slowMotion->timeJumpState, Zorv::UI::Controller::TimeJumpState::Jump);
    const float start = engine::Time::time();
    Step(3);
    EXPECT_LT(engine::Time::timeScale(), 0.9f) << "the game slows";
    // The physics step shrinks along with the time scale: at a scale of 0.5 it is 0.01 s instead
    // of 0.02 s, so slowed motion stays as smooth as before.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), engine::Time::timeScale() * 0.02f);
    EXPECT_TRUE(BarsOf(*enemy).empty());
    EXPECT_EQ(bar.Get(), nullptr) << "the dead enemy's bar is gone";
    // Waits for the controller to finish by itself, and stops after 2 s of game time if it never
    // does, so that the check below fails instead of the test hanging.
    while (slowMotion->timeJumpState != Zorv::UI::Controller::TimeJumpState::None &&
           engine::Time::time() - start < 2.0f)
        Step();
    EXPECT_NEAR(engine::Time::time() - start, 0.5f, 0.05f) << "about half a second of game time";
    // Once the jump is over, the scale must be back near normal, the reverse of the check made
    // three frames after the kill.
    EXPECT_GT(engine::Time::timeScale(), 0.9f);
}

}  // namespace
