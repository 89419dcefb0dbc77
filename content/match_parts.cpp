/*
 * Supplies the pieces of a match scene: camera, arena, teams, enemies and the player.
 * BuildMatchCamera comes before BuildPlayer, which takes the camera with its zoom and follow
 * components and gives the follower its target. Enemies are described by a template that builds a
 * body and adds the team, mouth, drops and AI to it; the team passed in must exist by then. The
 * player is assembled directly from the same body, talent, mouth and label helpers, with a
 * controller and the HUD on top.
 */
#include "content/match_parts.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/customisation_assets.h"
#include "content/eating_data.h"
#include "content/enemy_ai.h"
#include "content/food_templates.h"
#include "content/match_hud.h"
#include "content/microbe_body.h"
#include "content/physics_layers.h"
#include "content/play_hud.h"
#include "content/play_scene.h"
#include "content/scene_flow.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/animations/local_position_mixing.h"
#include "foundation/camera_controller.h"
#include "microbe/following_target.h"
#include "microbe/joystick.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/player_controller.h"
#include "microbe/team.h"
#include "progression/level_manager.h"

namespace content {

namespace {

using Zorv::Microbes::Microbe;

constexpr int kJoystickCanvasOrder = 10;
// Both drawn bands use this count, so a segment spans about 2.8 degrees. The collider in
// BuildArena has its own, coarser count.
constexpr int kRimSegments = 128;
constexpr float kOutsideReach = 10.0f;  // arena radii the plain outside reaches, past any view
// Drawn behind the bodies: the outside, then the floating cells, then the rim.
constexpr int kOutsideOrder = -20;
constexpr int kCellOrder = -10;
constexpr int kRimOrder = -5;

// The arena's floor: the background lightened. It fills the picture wherever the
// arena does, so the camera clears to it and only the outside is drawn.
engine::Color FloorColor(const PlaySpec& spec) {
    // The tint multiplies the channels one by one: a red of 0.1 with a tint of 1.5 gives 0.15.
    // Alpha is fixed at 1 whatever the background's alpha is.
    const engine::Vector3 tint = spec.arena.floorTint;
    return {spec.background.r * tint.x, spec.background.g * tint.y, spec.background.b * tint.z, 1.0f};
}

// The floating stick over the left part of the screen; it rests at the lower left.
Zorv::Control::Joystick& BuildJoystick(const PlaySpec& spec, engine::Camera& camera) {
    // The screen layout of the other canvases, drawn through the camera.
    engine::Canvas& canvas = BuildOverlayCanvas("Controls", kJoystickCanvasOrder);
    canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);

    // The image is fully transparent but remains a raycast target, which is what lets the empty
    // area receive the touches.
    engine::Image& area = BuildImage("Joystick", canvas.transform(), {0.0f, 0.0f}, {0, 0}, {1, 1, 1, 0});
    auto& areaRect = engine::RectTransform::Of(area.gameObject());
    // The anchors stretch the area over the left 55 percent of the screen at full height, and the
    // zero size delta adds no margin. In a 1280 x 720 layout that is 704 x 720, with the ring's
    // centre at 176, 180.
    areaRect.SetAnchors({0.0f, 0.0f}, {0.55f, 1.0f});
    areaRect.SetSizeDelta({0, 0});
    auto& stick = area.gameObject().AddComponent<Zorv::Control::Joystick>();
    stick.radius = spec.joystickRadius;
    // The radius is the ring's radius, and the knob is 0.9 of it across: a radius of 100 gives a
    // ring of 200 and a knob of 90.
    const float ringSize = 2.0f * spec.joystickRadius;
    engine::Image& ring = BuildImage("Ring", area.transform(), {0.25f, 0.25f}, {ringSize, ringSize},
                                     {0.8f, 0.95f, 1.0f, 0.6f}, "ring");
    // Neither ring nor knob takes the pointer, so a press on them still reaches the area that
    // carries the stick.
    ring.SetRaycastTarget(false);
    engine::Image& knob = BuildImage("Knob", ring.transform(), {0.5f, 0.5f},
                                     {0.9f * spec.joystickRadius, 0.9f * spec.joystickRadius},
                                     {0.8f, 0.95f, 1.0f, 0.8f}, "circle");
    knob.SetRaycastTarget(false);
    stick.pointerArea = &engine::RectTransform::Of(ring.gameObject());
    stick.pointer = &engine::RectTransform::Of(knob.gameObject());
    return stick;
}

// A member joins after the team has woken: its instance, and its colour once its skin is on.
void JoinTeam(Microbe& member, Zorv::Mechanics::Teams::Team& team) {
    using Zorv::Mechanics::Teams::Team;
    // Spelling out the pointer's type selects the InitMicrobe that takes the two arguments the
    // skin event passes.
    constexpr void (Team::*kInit)(Microbe*, Zorv::Microbes::Skins::Skin*) = &Team::InitMicrobe;
    Zorv::Mechanics::Teams::TeamInstance::AddInstance(&member, &team);
    // The listener has to be added before the skin is initialised, or the member misses its team
    // colour.
    member.OnSkinInitialized.AddListener(&team, kInit);
}

}  // namespace

engine::MeshRenderer& BuildBand(const std::string& name, engine::Transform& parent, float inner, float outer,
                                engine::Color color, int order) {
    auto& band = engine::GameObject::Create(name, &parent).AddComponent<engine::MeshRenderer>();
    band.SetMesh(engine::RingMesh(inner, outer, kRimSegments));
    band.SetColor(color);
    band.SetSortingOrder(order);
    return band;
}

// Returns the zoom and follow components through the two reference parameters. The follower has no
// target yet; BuildPlayer sets it.
engine::Camera& BuildMatchCamera(const PlaySpec& spec, Mechanics::CameraController*& zoom,
                                 FollowingTarget*& follow) {
    engine::Camera& camera = BuildMainCamera(FloorColor(spec));
    engine::GameObject& object = camera.gameObject();
    // Starting over the player's position spares the follower a sweep across the arena at the
    // start.
    object.transform().SetPosition({spec.player.position.x, spec.player.position.y, kCameraDepth});
    camera.SetOrthographicSize(spec.camera.viewSize);
    zoom = &object.AddComponent<Mechanics::CameraController>();
    zoom->camera = &camera;
    // The controller gets the same size as the camera, so the two agree from the first frame.
    zoom->SetOrthographicSize(spec.camera.viewSize);
    follow = &object.AddComponent<FollowingTarget>();
    // The offset carries the camera's depth; without it, following would pull the camera into the
    // plane of the bodies.
    follow->offset = {0.0f, 0.0f, kCameraDepth};
    follow->speed = spec.camera.followSpeed;
    return camera;
}

void BuildArena(const PlaySpec& spec) {
    const ArenaLookSpec& look = spec.arena;
    engine::GameObject& arena = engine::GameObject::Create("Arena");
    PutOnLayer(arena, kArenaLayer);
    std::vector<engine::Vector2> rim;
    constexpr int kRimPoints = 72;
    // The loop adds 73 points for 72 sides of 5 degrees. The modulo makes the last point exactly
    // equal to the first, which closes the wall without a rounding gap. The sides cut slightly
    // inside the circle: at a radius of 50, by about 0.05 in the middle of a side.
    for (int i = 0; i <= kRimPoints; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i % kRimPoints) / kRimPoints;
        rim.push_back({spec.arenaRadius * std::cos(a), spec.arenaRadius * std::sin(a)});
    }
    arena.AddComponent<engine::EdgeCollider2D>().SetPoints(rim);

    BuildBand("Outside", arena.transform(), spec.arenaRadius, kOutsideReach * spec.arenaRadius,
              spec.background, kOutsideOrder);
    // The band of the rim picture: from 0.4 to 0.5 of a size rimWidth past the wall's diameter.
    const float rimSize = 2.0f * spec.arenaRadius + look.rimWidth;
    // With a radius of 40 and a rimWidth of 4 the size is 84 and the band runs from 33.6 to 42, so
    // it lies on both sides of the wall.
    BuildBand("Rim", arena.transform(), 0.4f * rimSize, 0.5f * rimSize, look.rimColor, kRimOrder);

    // Spread on a sunflower spiral: even, and the same every run.
    constexpr float kGoldenAngle = 2.39996323f;
    // The square root gives the cells equal shares of area, so they do not crowd at the centre. Of
    // 100 cells the first lies at 0.07 of the spread radius and the last at 0.997. With no
    // decorations the loop body, and its division, never runs.
    for (int i = 0; i < spec.decorations; ++i) {
        const float r =
            spec.arenaRadius * look.cellSpread * std::sqrt((static_cast<float>(i) + 0.5f) / spec.decorations);
        const float a = kGoldenAngle * static_cast<float>(i);
        engine::GameObject& place = engine::GameObject::Create("Cell", &arena.transform());
        place.transform().SetLocalPosition({r * std::cos(a), r * std::sin(a), 0.0f});
        // The cell drifts about its place.
        engine::GameObject& cell = engine::GameObject::Create("Drift", &place.transform());
        // The object is off while the drift gets its bounds, so the component wakes with them
        // already set.
        cell.SetActive(false);
        auto& drift = cell.AddComponent<Animations::LocalPositionMixing>();
        drift.radiusBounds = spec.cellDriftRadius;
        drift.timeBounds = spec.cellDriftTime;
        cell.SetActive(true);
        auto& picture = cell.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(i % 3 == 0 ? "ring" : "blob");
        // The factor of 7 shuffles the ten size steps, so neighbours on the spiral differ: sizes
        // from 1 to 2 start 1.0, 1.7, 1.4, 1.1. The largest step is 0.9 of the range, so the upper
        // bound itself is not reached.
        const float size = look.cellSizes.x +
                           (look.cellSizes.y - look.cellSizes.x) * static_cast<float>((i * 7) % 10) / 10.0f;
        picture.SetSize({size, size});
        const engine::Color& base = look.cellColor;
        // Green cycles over five cells and alpha over four. Together with the picture's three and
        // the size's ten, the same look returns after 60 cells.
        picture.SetColor({base.r, base.g + look.cellGreenStep * static_cast<float>(i % 5), base.b,
                          base.a + look.cellAlphaStep * static_cast<float>(i % 4)});
        picture.SetSortingOrder(kCellOrder);
    }
}

Zorv::Mechanics::Teams::Team& BuildTeam(const std::string& name, engine::Color color,
                                        std::vector<Microbe*> members) {
    auto& team = engine::GameObject::Create(name).AddComponent<Zorv::Mechanics::Teams::Team>();
    team.color = color;
    // Members known at the start go straight into the team's list, whereas spawned enemies come in
    // through JoinTeam.
    for (Microbe* member : members) team.microbes.emplace_back(member);
    return team;
}

engine::Template EnemyTemplate(const PlayContent& content, Zorv::Mechanics::Teams::Team& enemies) {
    engine::Ref<Zorv::Mechanics::Teams::Team> team = &enemies;
    // The template can be used after this call, so it copies the specs it needs and holds the team
    // by Ref.
    return engine::Template("Enemy", [spec = content.play, eating = content.eating,
                                      skills = content.customisation.skills, team](engine::GameObject& root) {
        Microbe& enemy = BuildMicrobeBody(root, spec.enemy);
        enemy.levelManager = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
        enemy.skinCollection =
            engine::Resources::Load<Zorv::Microbes::Skins::SkinCollection>(kEnemySkinsPath);
        AddTalentsAndSkills(enemy, skills, true);
        // If the team is gone, the enemy is still built, but without a team or its colour.
        if (team) JoinTeam(enemy, *team);
        enemy.OnDeathEvent.AddListener([collapse = spec.collapseTime](Microbe* dead) {
            // The body's motion is looked up at death and may be missing by then, in which case
            // nothing collapses.
            if (MicrobeMotion* body = dead->motion.Get()) body->Collapse(collapse);
        });
        AttachNameLabel(enemy);
        AddMouth(enemy, eating.mouth, spec.enemy.radius);
        AddDrops(enemy, eating.enemyDrops);
        AddEnemyAI(enemy, spec.enemyAI);
    });
}

Zorv::Microbes::Control::PlayerController& BuildPlayer(const PlayContent& content, engine::Camera& camera,
                                                       Mechanics::CameraController& zoom,
                                                       FollowingTarget& follow) {
    const PlaySpec& spec = content.play;
    // The same level manager goes to the microbe and to the HUD, so the status bar is given the
    // one the player levels by.
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    Microbe& player = BuildMicrobeBody(engine::GameObject::Create(spec.player.name), spec.player);
    player.isPlayer = true;
    player.levelManager = levels;
    // The player's skin comes from the editor's asset, where enemies are given a skin collection.
    player.skinEditor = engine::Resources::Load<Zorv::Microbes::Skins::SkinEditor>(kPlayerSkinsPath);
    AddTalentsAndSkills(player, content.customisation.skills, false);
    player.camera = &zoom;
    // This completes the follower from BuildMatchCamera, which was left without a target.
    follow.target = &player.transform();
    auto& control = player.gameObject().AddComponent<Zorv::Microbes::Control::PlayerController>();
    // Phones steer with the on-screen stick; the desktop build reads the keys.
    const auto platform = engine::Application::platform();
    control.useJoystick =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    // On other platforms no stick is built and the controller's joystick stays as it was.
    // BuildPlayHud comes after this, so the controller it gets is already set up for its input.
    if (control.useJoystick) control.joystick = &BuildJoystick(spec, camera);
    BuildPlayHud(control);
    BuildMatchHud(player, levels, camera, spec.camera.viewSize);
    AttachNameLabel(player);
    AddMouth(player, content.eating.mouth, spec.player.radius);
    // The player's team is made last, with the finished microbe as its one member; the returned
    // reference is not needed here.
    BuildTeam("Players", spec.player.teamColor, {&player});
    return control;
}

}  // namespace content
