/*
 * Builds the battle royale scene from parts shared with Play and joins them by events.
 * Registration keeps copies of the data in a callback; when that runs, the camera, player,
 * spawners and active area are made first, then the world that takes them, then the ring, manager
 * and rewarding that need the world. A microbe going out makes the manager check the match, and
 * its win or defeat event rests the AI, logs the rank, reports the statistic, starts the payout
 * and feeds the results panel. The Back key is off from the payout's start until the drop
 * finishes.
 */
#include "content/play_battle_royal_scene.h"

#include <string>
#include <vector>

#include "content/ads.h"
#include "content/analytics_setup.h"
#include "content/challenge_trackers.h"
#include "content/localization_setup.h"
#include "content/match_parts.h"
#include "content/open_world.h"
#include "content/progression_assets.h"
#include "content/results_panels.h"
#include "content/scene_flow.h"
#include "content/text_hint_template.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/back_key.h"
#include "foundation/camera_controller.h"
#include "microbe/following_target.h"
#include "microbe/microbe.h"
#include "microbe/player_controller.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/battle_royal_rewarding.h"
#include "progression/coin_manager.h"
#include "progression/game_modes_statistic.h"
#include "progression/level_manager.h"
#include "world/ai_manager.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"
#include "world/area_tag.h"
#include "world/battle_royal_manager.h"
#include "world/battle_royal_ring.h"
#include "world/battle_royal_world.h"
#include "world/scene_controller.h"
#include "world/status_bar.h"

namespace content {

namespace {

using Zorv::Management::BattleRoyalManager;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::Results::BattleRoyalResultsTracker;
using Zorv::World::Areas::AreaPresence;
using Zorv::World::Areas::BattleRoyal::BattleRoyalRing;
using Zorv::World::Areas::BattleRoyal::BattleRoyalWorld;
using Zorv::World::Areas::BattleRoyal::TransformSizeMultiplier;

constexpr int kHudCanvasOrder = 5;
constexpr int kResultsCanvasOrder = 20;  // over the controls
constexpr int kRingSortingOrder = -4;    // over the arena's cells, under everything alive
constexpr float kParticleLifetime = 1.5f;
constexpr engine::Vector2 kAliveSize{240.0f, 48.0f};

// The player as a contestant: counted under the contestants' key, its results tracked, and its
// body removed a while after it dies, which puts it out of the match.
void MakeContestant(Microbe& player, const BattleRoyalSpec& match) {
    auto& presence = engine::GameObject::Create("Presence", &player.transform()).AddComponent<AreaPresence>();
    presence.key = match.contestants.key;
    presence.weight = match.contestants.presence.weight;
    presence.destroyOffset = match.contestants.presence.destroyOffset;
    presence.alwaysActive = true;  // the camera is on it
    auto& results = player.gameObject().AddComponent<BattleRoyalResultsTracker>();
    results.targetMicrobe = &player;
    AttachChallengeTrackers(results);
    // The delay is copied into the listener, which runs long after this function has returned and
    // so must not hold the match reference.
    player.OnDeathEvent.AddListener(
        [delay = match.contestants.removeDelay](Microbe* dead) { dead->DestroySelf(delay); });
}

// The text starts empty: the caller hands it to the world together with aliveFormat. It takes the
// ring's colour, so a change to that colour in the data shows in both places.
engine::Text& BuildAliveCounter(const BattleRoyalSpec& match) {
    engine::Canvas& canvas = BuildOverlayCanvas("Battle Royale HUD", kHudCanvasOrder);
    engine::Text& alive =
        BuildText("Alive", canvas.transform(), {0.5f, 0.95f}, kAliveSize, "", match.aliveFontSize);
    alive.SetAlignment(engine::TextAnchor::MiddleCenter);
    alive.SetColor(match.ring.color);
    return alive;
}

// The ring at the death radius: a band scaled with the radius, particles spread over it.
BattleRoyalRing& BuildRing(const BattleRoyalSpec& match, BattleRoyalWorld& world) {
    engine::GameObject& object = engine::GameObject::Create("Death Ring");
    auto& ring = object.AddComponent<BattleRoyalRing>();
    ring.battleRoyalWorld = &world;
    // A band of radius 1 scaled to the radius; its width is the data's at the start.
    const float inner = 1.0f - match.ring.width / match.deathRadius;
    // With a width of 2 and a death radius of 40 the inner edge is 1 - 2 / 40 = 0.95, which the
    // scale below turns into a band from 38 to 40. The width shrinks along with the scale: at a
    // radius of 20 the same band is 1 wide. The death radius is a divisor here, so it must not be
    // zero.
    engine::MeshRenderer& band =
        BuildBand("Band", object.transform(), inner, 1.0f, match.ring.color, kRingSortingOrder);
    band.transform().SetLocalScale({match.deathRadius, match.deathRadius, 1.0f});
    TransformSizeMultiplier scaled;
    scaled.transform = &band.transform();
    ring.transforms = {scaled};
    // With no particles asked for, the ring is the band alone and its particle list stays as it
    // was created.
    if (match.ring.particles > 0) {
        auto& particles = engine::GameObject::Create("Particles", &object.transform())
                              .AddComponent<engine::ParticleSystem>();
        particles.shapeRadius = match.deathRadius;
        particles.maxParticles = match.ring.particles;
        // Emitting the whole count once per lifetime keeps about that many alive: 60 particles
        // over 1.5 seconds is 40 a second, and 40 x 1.5 is 60 again, which just fits under
        // maxParticles.
        particles.SetRateOverTime(static_cast<float>(match.ring.particles) / kParticleLifetime);
        particles.startLifetime = {kParticleLifetime};
        particles.startSpeed = {0.3f};
        particles.startSize = {0.4f};
        particles.SetStartColor(match.ring.particleColor);
        particles.SetSprite("circle");
        particles.SetSortingOrder(kRingSortingOrder);
        ring.particleRadiusConfig = {&particles};
    }
    return ring;
}

// The order of the steps matters, as later parts take references to earlier ones: the flow goes to
// the Back key and the results panel, the camera and player to the world, the world to the ring,
// the manager and the rewarding.
void BuildPlayBattleRoyal(const PlayContent& shared, const BattleRoyalSpec& match) {
    UI::MainMenu::SceneController& flow = BuildSceneController();
    BuildLocalization();
    // Escape (or the back button) leaves the match for the menu, before its end or once the
    // payout is over; it rests while the payout drops.
    BackKey& back = engine::GameObject::Create("Back").AddComponent<BackKey>();
    // The listeners in this function hold an engine::Ref and test it before use, so an event that
    // comes when its target is gone does nothing.
    back.OnBackClick.AddListener([scene = engine::Ref(&flow)] {
        if (scene) scene->MainMenu();
    });
    // The match has its own arena radius, so it goes into a local copy and the data shared with
    // Play keeps its own. The arena reference below points into this copy.
    PlayContent content = shared;
    content.play.arenaRadius = match.arenaRadius;
    const PlaySpec& arena = content.play;
    // BuildMatchCamera must set both pointers, since they are dereferenced without a check when
    // the player is built.
    Mechanics::CameraController* zoom = nullptr;
    FollowingTarget* follow = nullptr;
    engine::Camera& camera = BuildMatchCamera(arena, zoom, follow);
    if (const engine::Template* hint = engine::Resources::LoadTemplate(kTextHintPath))
        engine::Instantiate(*hint);
    BuildArena(arena);
    auto& control = BuildPlayer(content, camera, *zoom, *follow);
    Microbe& player = *control.GetComponent<Microbe>();
    MakeContestant(player, match);

    auto& enemies = BuildTeam("Enemies", arena.enemy.teamColor, {});
    auto& contestants = BuildEnemySpawner(match.contestants, EnemyTemplate(content, enemies));
    auto& minds = engine::GameObject::Create("AI").AddComponent<Zorv::Microbes::Control::AI::AIManager>();
    // Subscribed before the world exists, so that the contestants it spawns at the start are
    // handed to the AI manager as well.
    contestants.OnSpawn.AddListener(
        [ai = engine::Ref(&minds)](engine::GameObject* object, const std::string& key) {
            if (ai) ai->AddFromSpawn(object, key);
        });
    auto& food = BuildFoodSpawner(match.food, content.eating);
    // Awake before the world, so that what it spawns at the start is checked against it.
    BuildActiveArea(match.activeArea, camera.transform());

    auto& world = engine::GameObject::Create("Battle Royale").AddComponent<BattleRoyalWorld>();
    world.camera = &camera.gameObject();
    world.SetDeathRadius(match.deathRadius);
    world.spawnRingRadius = match.spawnRing;
    world.SetDeadZonePower(match.deadZonePower);
    // The same key that MakeContestant gave the player's presence, so the player and the enemies
    // fall under one tag.
    world.microbeTag = match.contestants.key;
    world.unActiveFightRadius = match.fightRadius;
    world.unActivePhysycalRadius = match.physicalRadius;
    // The player does not come out of the contestants' spawner, so the world has to be told about
    // it separately to place it.
    world.objectsToRespawn = {&player.transform()};
    world.aliveFormat = match.aliveFormat;
    world.aliveStatus = &BuildAliveCounter(match);
    // The order counts: the lines below reach the contestants as index 0 and the food as index 1.
    world.areaTags = {WorldTag(match.contestants.key, match.contestants.amount, contestants),
                      WorldTag(match.food.key, match.food.amount, food)};
    world.areaTags[0].disableReplacing = true;
    world.areaTags[1].spawnOffset = match.foodSpawnOffset;
    BuildRing(match, world);

    auto& manager = engine::GameObject::Create("Battle Royale Manager").AddComponent<BattleRoyalManager>();
    manager.battleRoyalWorld = &world;
    manager.player = &player;
    // The number the event carries is ignored; Check takes no argument and has to work from the
    // world and player set on the manager above.
    world.OnMicrobeOut.AddListener([checker = engine::Ref(&manager)](int) {
        if (checker) checker->Check();
    });
    engine::Ref<BattleRoyalWorld> over = &world;
    // The end: the field rests behind the results, and the line names the place.
    auto end = [over, ai = engine::Ref(&minds)](BattleRoyalResultsTracker* results) {
        // Without results the log line gives rank 0, and without a world it gives 0 contestants,
        // so the end is logged even when either is gone.
        if (ai) ai->DisableAllAI();
        engine::Log::InfoFormat(kBattleRoyalOverFormat, results ? results->Rank() : 0,
                                over ? over->MaxMicrobes() : 0);
    };
    manager.OnWin.AddListener(end);
    manager.OnDefeat.AddListener(end);
    engine::Ref<Management::Analitycs::GameModesStatistic> report =
        &BuildGameModesStatistic(GameMode::BattleRoyal);
    manager.OnWin.AddListener([report](BattleRoyalResultsTracker*) {
        if (report) report->BattleRoyalFinished(true);
    });
    manager.OnDefeat.AddListener([report](BattleRoyalResultsTracker*) {
        if (report) report->BattleRoyalFinished(false);
    });
    using Zorv::Player::Progress::Results::BattleRoyalRewarding;
    auto& rewarding = manager.gameObject().AddComponent<BattleRoyalRewarding>();
    rewarding.world = &world;
    rewarding.levelManager = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    rewarding.plasmaManager = engine::Resources::Load<Economy::Coins::CoinManager>(kPlasmaPath);
    rewarding.delay = match.rewardDelay;
    // The bar is looked up rather than passed in, so only one that already exists at this point
    // can be found.
    rewarding.statusBar = engine::FindObjectOfType<Zorv::UI::StatusBar>();
    engine::Ref<BackKey> leaving = &back;
    auto pay = [payout = engine::Ref(&rewarding), leaving](BattleRoyalResultsTracker* results) {
        // The key goes off before Reward is called. The other way round, a payout that finished
        // inside Reward would switch the key on first, and it would then stay off for good.
        if (leaving) leaving->SetEnabled(false);
        if (payout) payout->Reward(results);
    };
    manager.OnWin.AddListener(pay);
    manager.OnDefeat.AddListener(pay);
    // This is the only place here that switches the key back on, so the player cannot leave by it
    // until the rewarding raises this event.
    rewarding.OnDropFinished.AddListener([leaving] {
        if (leaving) leaving->SetEnabled(true);
    });
    BuildBattleRoyalResultsPanel(BuildOverlayCanvas("Results", kResultsCanvasOrder).transform(),
                                 manager.OnWin, manager.OnDefeat, rewarding, flow);
    BuildAdClient();
}

}  // namespace

// Problems from reading the file come first in the list and those from checking it against the
// food data follow; neither kind stops the registration.
std::vector<std::string> RegisterPlayBattleRoyal(const PlayContent& content) {
    std::vector<std::string> errors;
    const BattleRoyalSpec match = LoadBattleRoyal(errors);
    for (const std::string& problem : CheckReferences(match, content.eating)) errors.push_back(problem);
    RegisterPlayBattleRoyal(content, match);
    return errors;
}

// The callback captures both specs by value because it runs later, when the caller's objects may
// no longer exist. BuildPlayBattleRoyal takes them as const, so each build starts from the same
// numbers.
void RegisterPlayBattleRoyal(const PlayContent& content, const BattleRoyalSpec& match) {
    engine::SceneManager::Register(
        UI::MainMenu::SceneController::kPlayBattleRoyalIndex, "PlayBattleRoyal",
        [content, match](engine::Scene&) { BuildPlayBattleRoyal(content, match); });
}

}  // namespace content
