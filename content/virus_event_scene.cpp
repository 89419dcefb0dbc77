/*
 * Registers the virus event's scene and builds its fight: an arena, the player, a boss with AI,
 * the HUD and a hidden results panel. A death of either microbe calls one shared closure, which
 * records the outcome, shows the panel and starts a two-step sequence. The first step settles the
 * fight, with progress, the boss's defeat and the payout if it was won; the second returns to the
 * main menu. The closures of this ending hold engine::Ref handles and test them before use, so a
 * part that is not there is skipped.
 */
#include "content/virus_event_scene.h"

#include <cmath>
#include <memory>

#include "content/challenge_trackers.h"
#include "content/enemy_ai.h"
#include "content/localization_setup.h"
#include "content/match_hud.h"
#include "content/microbe_body.h"
#include "content/physics_layers.h"
#include "content/play_data.h"
#include "content/play_hud.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/scene_flow.h"
#include "content/virus_event_screen.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/animations/action_sequence.h"
#include "foundation/camera_controller.h"
#include "microbe/following_target.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/player_controller.h"
#include "microbe/team.h"
#include "progression/battle_results_tracker.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/stage_map.h"
#include "progression/virus_event_controller.h"
#include "progression/virus_event_rewarding.h"
#include "progression/virus_hunting_statistics.h"
#include "world/results_screens.h"
#include "world/scene_controller.h"

namespace content {

namespace {

using Zorv::Microbes::Microbe;

constexpr int kRimSegments = 96;
constexpr int kResultsOrder = 5;
constexpr float kRimWidth = 0.6f;
constexpr float kCountDelay = 0.1f;  // seconds from a death to counting the fight
constexpr engine::Color kFloor{0.09f, 0.05f, 0.14f, 1.0f};
constexpr engine::Color kRim{0.6f, 0.35f, 0.85f, 0.8f};
constexpr engine::Color kPanel{0.04f, 0.03f, 0.08f, 0.85f};
constexpr engine::Color kText{0.9f, 0.85f, 1.0f, 1.0f};

// The wall is an edge chain at the given radius, and the visible band lies outside it, from radius
// to radius + 0.6, so bodies meet the wall at the band's inner edge.
void BuildArena(float radius) {
    engine::GameObject& arena = engine::GameObject::Create("Arena");
    PutOnLayer(arena, kArenaLayer);
    std::vector<engine::Vector2> rim;
    for (int i = 0; i <= kRimSegments; ++i) {
        // The loop makes 97 points, and the modulo turns i = 96 back into 0, so the last point
        // equals the first exactly and the chain is closed without a rounding gap. i = 24 is a
        // quarter turn, at about (0, radius).
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i % kRimSegments) / kRimSegments;
        rim.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    arena.AddComponent<engine::EdgeCollider2D>().SetPoints(rim);
    auto& band = arena.AddComponent<engine::MeshRenderer>();
    band.SetMesh(engine::RingMesh(radius, radius + kRimWidth, kRimSegments));
    band.SetColor(kRim);
}

Zorv::Mechanics::Teams::Team& BuildTeam(const std::string& name, engine::Color color, Microbe& member) {
    auto& team = engine::GameObject::Create(name).AddComponent<Zorv::Mechanics::Teams::Team>();
    team.color = color;
    team.microbes.emplace_back(&member);
    return team;
}

// The end of the fight: a panel over it with the outcome and the damage dealt.
struct ResultsPanel {
    engine::GameObject* root = nullptr;
    engine::LocalizedText* outcome = nullptr;
    engine::LocalizedText* damage = nullptr;
    engine::Text* xp = nullptr;
    engine::Text* plasma = nullptr;
};

ResultsPanel BuildResultsPanel() {
    engine::Canvas& canvas = BuildOverlayCanvas("Results", kResultsOrder);
    engine::Image& panel =
        BuildImage("Panel", canvas.transform(), {0.5f, 0.5f}, {640.0f, 260.0f}, kPanel, "roundedbox");
    ResultsPanel results;
    results.root = &panel.gameObject();
    results.outcome =
        &BuildLocalizedText("Outcome", panel.transform(), {0.5f, 0.7f}, {600.0f, 70.0f}, "", 48);
    results.outcome->SetColor(kText);
    results.damage = &BuildLocalizedText("Damage", panel.transform(), {0.5f, 0.35f}, {600.0f, 50.0f},
                                         "VirusEvent/Damage", 32);
    results.damage->SetColor(kText);
    // Both payout texts start empty and are filled by listeners on the payout, which is started
    // only after a win.
    results.xp = &BuildText("XP", panel.transform(), {0.3f, 0.14f}, {240.0f, 40.0f}, "", 30);
    results.xp->SetColor(kText);
    results.plasma = &BuildText("Plasma", panel.transform(), {0.7f, 0.14f}, {240.0f, 40.0f}, "", 30);
    results.plasma->SetColor(kText);
    panel.gameObject().SetActive(false);
    return results;
}

// Builds in order of need: the camera before the HUD that uses it, the event controller before the
// boss, and both microbes before the ending that listens to their deaths. play and event are only
// borrowed, so listeners that outlive this call capture copies of their values, not the
// references.
void BuildVirusEvent(const PlaySpec& play, const VirusEventSpec& event) {
    UI::MainMenu::SceneController& flow = BuildSceneController();
    BuildLocalization();
    engine::Camera& camera = BuildMainCamera(kFloor);
    camera.SetOrthographicSize(play.camera.viewSize);
    auto& zoom = camera.gameObject().AddComponent<Mechanics::CameraController>();
    zoom.camera = &camera;
    zoom.SetOrthographicSize(play.camera.viewSize);
    auto& follow = camera.gameObject().AddComponent<FollowingTarget>();
    follow.offset = {0.0f, 0.0f, kCameraDepth};
    follow.speed = play.camera.followSpeed;
    BuildArena(event.arenaRadius);

    // First of all: it names the boss, whom the boss's body then wears.
    auto& rotation =
        engine::GameObject::Create("Virus Event").AddComponent<UI::VirusEvent::VirusEventController>();
    rotation.key = event.key;
    auto* ladder = engine::Resources::Load<Zorv::Player::Progress::Stages::StageMap>(kStageMapPath);
    rotation.stageMap = ladder;
    rotation.bosses = engine::Resources::Load<Zorv::Microbes::Skins::SkinCollection>(kBossesPath);

    // One level manager serves the player, the boss, the HUD and the payout, so they work from the
    // same level.
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    Microbe& player = BuildMicrobeBody(engine::GameObject::Create(play.player.name), play.player);
    player.isPlayer = true;
    player.levelManager = levels;
    player.skinEditor = engine::Resources::Load<Zorv::Microbes::Skins::SkinEditor>(kPlayerSkinsPath);
    player.camera = &zoom;
    follow.target = &player.transform();
    auto& control = player.gameObject().AddComponent<Zorv::Microbes::Control::PlayerController>();
    BuildPlayHud(control);
    BuildMatchHud(player, levels, camera, play.camera.viewSize);
    AttachNameLabel(player);
    auto& results = player.gameObject().AddComponent<Zorv::Player::Progress::Results::BattleResultsTracker>();
    // The tracker watches the player, and the damage it reports at the end is what advances the
    // ladder.
    results.targetMicrobe = &player;
    AttachChallengeTrackers(results);
    BuildTeam("Players", play.player.teamColor, player);

    Microbe& boss = BuildMicrobeBody(engine::GameObject::Create("Boss"), event.boss);
    boss.levelManager = levels;
    // The same collection the controller was given, so the boss's look comes from the set the
    // event picks from.
    boss.skinCollection = rotation.bosses;
    boss.OnDeathEvent.AddListener([collapse = play.collapseTime](Microbe* dead) {
        if (MicrobeMotion* body = dead->motion.Get()) body->Collapse(collapse);
    });
    AttachNameLabel(boss);
    AddEnemyAI(boss, play.enemyAI);
    BuildTeam("Virus", event.boss.teamColor, boss);

    const ResultsPanel panel = BuildResultsPanel();
    auto& payout = panel.root->AddComponent<Zorv::Player::Progress::Results::VirusEventRewarding>();
    payout.levelManager = levels;
    payout.plasmaManager = engine::Resources::Load<Economy::Coins::CoinManager>(kPlasmaPath);
    payout.delay = event.rewardDelay;
    payout.OnDropXP.AddListener([text = engine::Ref(panel.xp)](const std::string& label) {
        if (text) text->SetText(label + " XP");
    });
    payout.OnDropPlasma.AddListener(
        [text = engine::Ref(panel.plasma), currency = payout.plasmaManager](const std::string& label) {
            if (text) text->SetText(label + (currency ? currency->coinName : ""));
        });
    auto* statistics =
        engine::Resources::Load<Management::Analitycs::VirusHuntingStatistics>(kVirusHuntingPath);
    // Each stage the fight passes pays its prize.
    if (ladder) ladder->OnNextStage.AddListener(&rotation, &UI::VirusEvent::VirusEventController::Reward);
    auto& shown = panel.root->AddComponent<Zorv::UI::ShowVirusEventResults>();
    shown.resultsTracker = &results;
    shown.OnDamage.AddListener([text = engine::Ref(panel.damage)](const std::string& damage) {
        if (text) text->SetArgument(0, damage);
    });

    // Whichever dies first ends the fight. The tracker counts a blow after the death it
    // causes, so the count waits a moment; then the menu returns.
    auto& ending = engine::GameObject::Create("Fight End").AddComponent<Animations::ActionSequence>();
    ending.loops = 0;
    ending.actions.resize(2);
    ending.actions[0].name = "Count";
    ending.actions[0].delay = kCountDelay;
    ending.actions[1].name = "Back";
    ending.actions[1].delay = event.returnDelay;
    // Shared, because the listeners keep copies of what they capture: the ending writes the
    // outcome and the Count step reads it 0.1 s later from the same bool.
    auto won = std::make_shared<bool>(false);
    ending.actions[0].OnAction.AddListener([won, map = engine::Ref(ladder), screen = engine::Ref(&rotation),
                                            tracker = engine::Ref(&results), show = engine::Ref(&shown),
                                            pay = engine::Ref(&payout), report = engine::Ref(statistics)] {
        // Reported under the boss fought, before the next one is drawn.
        if (report) report->SendBossStatistics(*won ? 1.0f : 0.0f);
        // A lost fight adds no progress, defeats no boss and pays nothing, but it is still
        // reported as 0 and its results are shown.
        if (*won) {
            // Progress goes up before it is reported, so ReachedProgress gets the new value.
            if (map && tracker) map->IncreaseProgress(tracker->Damage());
            if (report && map) report->ReachedProgress(map->Progress());
            if (screen) screen->DefeatBoss();
            if (pay) pay->RewardWin();
        }
        if (show) show->Show();
    });
    ending.actions[1].OnAction.AddListener([scene = engine::Ref(&flow)] {
        if (scene) scene->MainMenu();
    });
    auto ended = std::make_shared<bool>(false);
    // Acts on the first death only. If the player dies in the 0.1 s after the boss, ended is
    // already true and the win stands; without it the outcome would be overwritten before Count
    // reads it, and the sequence started again.
    auto end = [ended, won, sequence = engine::Ref(&ending), root = engine::Ref(panel.root),
                outcome = engine::Ref(panel.outcome)](bool bossBeaten) {
        if (*ended) return;
        *ended = true;
        *won = bossBeaten;
        if (outcome) outcome->SetPhraseName(bossBeaten ? "VirusEvent/Won" : "VirusEvent/Lost");
        if (root) root->SetActive(true);
        if (sequence) sequence->Start(1);
    };
    // The boss's death means a win, the player's a loss. The closure is copied into both
    // listeners, which is why ended is held by a shared pointer.
    boss.OnDeathEvent.AddListener([end](Microbe*) { end(true); });
    player.OnDeathEvent.AddListener([end](Microbe*) { end(false); });
}

}  // namespace

// Returns just the event's own problems. The scene is not built here but when the scene manager
// runs the registered builder.
std::vector<std::string> RegisterVirusEventScene() {
    std::vector<std::string> errors = RegisterVirusEvent();
    // The player's problems are the Play scene's to report.
    std::vector<std::string> ignored;
    const PlaySpec play = LoadPlay(ignored);
    // play is captured by value because the builder runs after this function has returned, while
    // the event is fetched from its registration each time the scene is built.
    engine::SceneManager::Register(UI::MainMenu::SceneController::kVirusEventIndex, "VirusEvent",
                                   [play](engine::Scene&) { BuildVirusEvent(play, RegisteredVirusEvent()); });
    return errors;
}

}  // namespace content
