/*
 * Loads, checks and registers the data of the classic match and builds its scene when that scene
 * is opened. LoadPlayContent fills one PlayContent from six loaders and then runs the cross-checks
 * on it; RegisterPlay registers the shared assets from it and leaves a copy with the scene
 * manager. BuildPlay later turns that copy into objects, from the camera and arena through the
 * player to the world with its enemies. After that the match runs on events: the player's death
 * stops the AI and starts the replay, and spawned enemies are passed to the AI manager.
 */
#include "content/play_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ads.h"
#include "content/analytics_setup.h"
#include "content/challenge_trackers.h"
#include "content/eating_data.h"
#include "content/food_templates.h"
#include "content/item_templates.h"
#include "content/localization_setup.h"
#include "content/match_parts.h"
#include "content/microbe_body.h"
#include "content/open_world.h"
#include "content/open_world_data.h"
#include "content/play_data.h"
#include "content/progression_assets.h"
#include "content/scene_flow.h"
#include "content/text_hint_template.h"
#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "foundation/camera_controller.h"
#include "microbe/following_target.h"
#include "microbe/microbe.h"
#include "microbe/player_controller.h"
#include "microbe/team.h"
#include "progression/battle_results_tracker.h"
#include "progression/level_manager.h"
#include "world/ai_manager.h"
#include "world/area_grid.h"
#include "world/area_spawner.h"
#include "world/area_tag.h"
#include "world/scene_controller.h"

namespace content {

namespace {

using Zorv::Microbes::Microbe;

void BuildPlay(const PlayContent& content) {
    const PlaySpec& spec = content.play;
    const EatingSpec& eating = content.eating;
    const OpenWorldSpec& world = content.world;
    UI::MainMenu::SceneController& flow = BuildSceneController();
    BuildLocalization();
    flow.delay = spec.replayDelay;
    // BuildMatchCamera fills both pointers through its parameters. They are dereferenced for
    // BuildPlayer without a check, so the camera has to be built first and must set both.
    Mechanics::CameraController* zoom = nullptr;
    FollowingTarget* follow = nullptr;
    engine::Camera& camera = BuildMatchCamera(spec, zoom, follow);
    // The hint is optional: with no template under this path the match is built without it.
    if (const engine::Template* hint = engine::Resources::LoadTemplate(kTextHintPath))
        engine::Instantiate(*hint);
    BuildArena(spec);

    auto& control = BuildPlayer(content, camera, *zoom, *follow);
    Microbe& player = *control.GetComponent<Microbe>();
    auto& minds = engine::GameObject::Create("AI").AddComponent<Zorv::Microbes::Control::AI::AIManager>();
    // The player's death ends the match: the AI rests, an interstitial is asked for and the
    // match starts again.
    player.OnDeathEvent.AddListener(
        [ctrl = engine::Ref(&control), scene = engine::Ref(&flow), ai = engine::Ref(&minds)](Microbe*) {
            if (ai) ai->DisableAllAI();
            if (ctrl) ctrl->ShowInterstitialAd();
            if (scene) scene->ReplayDelayed();
        });
    // The player's hits and kills, each kill a line in the feed and a step of the challenges.
    auto& results = player.gameObject().AddComponent<Zorv::Player::Progress::Results::BattleResultsTracker>();
    results.targetMicrobe = &player;
    AttachChallengeTrackers(results);

    // The team comes before the world because the enemy template is made with it, and the world in
    // turn takes the template.
    auto& enemies = BuildTeam("Enemies", spec.enemy.teamColor, {});
    Zorv::World::Areas::Grid::AreaGrid& grid =
        BuildOpenWorld(world, eating, EnemyTemplate(content, enemies), camera, player.transform());
    // Every enemy the world makes joins the AI manager, the replacements too.
    if (Zorv::World::Areas::AreaTag* tag = grid.GetTag(world.enemies.key); tag && tag->spawner)
        tag->spawner->OnSpawn.AddListener(
            [ai = engine::Ref(&minds)](engine::GameObject* object, const std::string& key) {
                if (ai) ai->AddFromSpawn(object, key);
            });
    BuildAdClient();
    BuildGameModesStatistic(GameMode::OpenWorld);
}

}  // namespace

// No loader's problems stop the next one, so a single run reports the faults of all the files
// together. The content is returned even when errors were added.
PlayContent LoadPlayContent(std::vector<std::string>& errors) {
    PlayContent content;
    content.items = LoadItems(errors);
    content.play = LoadPlay(errors);
    content.eating = LoadEating(errors);
    content.world = LoadOpenWorld(errors);
    content.customisation = LoadCustomisation(errors);
    content.talents = LoadTalents(errors);
    // The cross-checks wait until everything is read, because they compare one file's data with
    // another's.
    for (std::string& problem : CheckReferences(content)) errors.push_back(std::move(problem));
    return content;
}

std::vector<std::string> CheckReferences(const PlayContent& content) {
    std::vector<std::string> problems;
    // Taking the list by value lets its strings be moved into the result instead of copied.
    auto add = [&problems](std::vector<std::string> more) {
        for (std::string& problem : more) problems.push_back(std::move(problem));
    };
    add(CheckReferences(content.items));
    add(CheckReferences(content.eating));
    add(CheckReferences(content.world, content.eating, content.play.arenaRadius));
    add(CheckReferences(content.customisation, content.play, content.items));
    add(CheckReferences(content.talents, content.customisation.skills));
    return problems;
}

void RegisterPlay(const PlayContent& content) {
    RegisterItems(content.items);
    // Both this call and the customisation one below get the same level manager path, which has to
    // stay the same in both. The virus match looks its level manager up there too.
    RegisterProgressionAssets(content.eating, kLevelManagerPath);
    RegisterCustomisationAssets(content.customisation, content.talents, content.play, content.items,
                                kLevelManagerPath);
    RegisterFood(content.eating);
    RegisterOpenWorld(content.world);
    // The lambda keeps its own copy of the content, so the caller's may go away after
    // registration, and each opening of the scene starts from the same values.
    engine::SceneManager::Register(UI::MainMenu::SceneController::kPlayIndex, "Play",
                                   [content](engine::Scene&) { BuildPlay(content); });
}

}  // namespace content
