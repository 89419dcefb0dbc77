/*
 * Builds a walled round arena and fills it with microbes that swim in circles by themselves. The
 * constructor sizes the arena from the microbe count, spreads the homes inside it and hands them
 * to AddMicrobes, which gives each microbe a Swimmer and a SwimPlan. On each fixed step the
 * Swimmer asks its plan for a heading and passes that to the microbe's motion.
 */
#include "bench/match/match_scene.h"

#include <cmath>
#include <string>

#include "content/microbe_body.h"
#include "content/physics_layers.h"
#include "content/play_scene.h"
#include "customisation/skin_collection.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/time/time.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/team.h"
#include "progression/level_manager.h"

namespace bench {

namespace {
constexpr float kGoldenAngle = 2.39996323f;
constexpr int kRimPoints = 72;

void BuildArenaWall(float radius) {
    std::vector<engine::Vector2> rim;
    // One step past the last point: the modulo brings the angle back to exactly 0, so point 72
    // equals point 0 and the open edge chain closes without a gap.
    for (int i = 0; i <= kRimPoints; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i % kRimPoints) / kRimPoints;
        rim.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    engine::GameObject& arena = engine::GameObject::Create("Arena");
    content::PutOnLayer(arena, content::kArenaLayer);  // as the game's arenas are
    arena.AddComponent<engine::EdgeCollider2D>().SetPoints(rim);
}
}  // namespace

// Depends on the plan and the time alone, so a copy of the plan gives the same target at the same
// time. With phase 0, rate 0.5 and radius 3, after pi seconds the angle is pi/2 and the target is
// 3 above home.
engine::Vector2 SwimPlan::Target(double time) const {
    const float a = phase + turnRate * static_cast<float>(time);
    return home + engine::Vector2{std::cos(a), std::sin(a)} * orbitRadius;
}

engine::Vector2 SwimPlan::Heading(engine::Vector2 position, double time) const {
    engine::Vector2 toward = Target(time) - position;
    // The limit is on the squared length, so it means a distance of 0.0001; nearer than that the
    // direction is not worth normalizing.
    return toward.sqrMagnitude() > 1e-8f ? toward.normalized() : engine::Vector2{1.0f, 0.0f};
}

void Swimmer::FixedUpdate() {
    MicrobeMotion* body = motion.Get();
    if (!body) return;
    const engine::Vector2 at(transform().position());
    body->Move(engine::Vector3(plan.Heading(at, engine::Time::timeAsDouble())), 1.0f);
}

std::vector<engine::Vector2> SpreadOverDisc(int count, float radius) {
    std::vector<engine::Vector2> points;
    for (int i = 0; i < count; ++i) {
        // The square root gives each point an equal share of the area; a linear radius would crowd
        // the centre. With 20 points the first lies at 0.16 of the radius and the last at 0.99, so
        // none reaches the edge.
        const float r = radius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const float a = kGoldenAngle * static_cast<float>(i);
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

std::vector<MatchMember> MatchScene::AddMicrobes(const content::PlaySpec& spec,
                                                 const std::vector<engine::Vector2>& homes, float hp,
                                                 float orbitRadius, bool teams) {
    using Zorv::Microbes::Microbe;
    engine::BuildScope scope;  // the teams wake after their members are built
    auto* levels = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath);
    auto* collection =
        engine::Resources::Load<Zorv::Microbes::Skins::SkinCollection>(content::kEnemySkinsPath);
    std::vector<MatchMember> members;
    std::vector<Microbe*> sides[2];
    for (size_t i = 0; i < homes.size(); ++i) {
        content::BodySpec body = spec.enemy;
        body.position = homes[i];
        body.hp = hp;
        const int team = static_cast<int>(i % 2);
        Microbe& microbe =
            content::BuildMicrobeBody(engine::GameObject::Create(engine::Format("Swimmer {0}", i)), body);
        microbe.levelManager = levels;
        microbe.skinCollection = collection;
        // The golden angle staggers the starting phases, so the swimmers do not all push the same
        // way at once.
        SwimPlan plan{homes[i], kGoldenAngle * static_cast<float>(i),
                      team == 0 ? kSwimTurnRate : -kSwimTurnRate, orbitRadius};
        auto& swimmer = microbe.gameObject().AddComponent<Swimmer>();
        swimmer.motion = microbe.motion;
        swimmer.plan = plan;
        members.push_back({&microbe, plan, team});
        sides[team].push_back(&microbe);
    }
    const engine::Color colors[2] = {spec.player.teamColor, spec.enemy.teamColor};
    // Without teams this loop does not run, but members keep their 0 or 1, which has already set
    // their turning direction.
    for (int t = 0; teams && t < 2; ++t) {
        auto& team = engine::GameObject::Create(engine::Format("Team {0}", t))
                         .AddComponent<Zorv::Mechanics::Teams::Team>();
        team.color = colors[t];
        for (Microbe* member : sides[t]) team.microbes.emplace_back(member);
    }
    return members;
}

MatchScene::MatchScene(const Options& options) {
    std::vector<std::string> errors;
    content::PlaySpec spec = content::LoadPlay(errors);
    if (options.sideBones > 0) spec.enemy.sideBones = options.sideBones;
    // Solves pi * r * r = microbes * area. The default 20 microbes at 16 give a radius of about
    // 10.1, which leaves 5.6 for the homes; a very small crowd would go below zero, so the homes
    // are clamped to the centre.
    arenaRadius_ =
        std::sqrt(static_cast<float>(options.microbes) * options.areaPerMicrobe / engine::Mathf::PI);
    BuildArenaWall(arenaRadius_);
    // Homes keep clear of the wall by the orbit and a body.
    members_ = AddMicrobes(spec, SpreadOverDisc(options.microbes, std::max(0.0f, arenaRadius_ - 4.5f)),
                           options.hp, 3.0f, options.teams);
}

}  // namespace bench
