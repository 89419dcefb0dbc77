// The outline that follows the bones: soft bodies whose polygon colliders are rebuilt from
// their side bones every frame, beside the physics step of the same world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/match/circle_steering.h"
#include "bench/match/timing.h"
#include "content/soft_body.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "microbe/motion.h"
#include "microbe/polygon_collider_by_points.h"

namespace {

using bench::CircleSteering;
using bench::Clock;
using bench::Median;
using bench::Seconds;

constexpr float kFixedStep = 0.02f;  // one frame is one step
constexpr int kWarmUpFrames = 20;
constexpr float kSpacing = 3.0f;  // bodies of radius 1 on this grid bump into few neighbours

PolygonColliderByPoints& OutlinedBody(int index, int sideBones) {
    auto& root = engine::GameObject::Create("Microbe");
    root.transform().SetPosition(
        {static_cast<float>(index % 20) * kSpacing, static_cast<float>(index / 20) * kSpacing, 0.0f});
    MicrobeMotion& motion = content::BuildSoftBody(root, {.sideBones = sideBones});
    motion.Init({});
    root.AddComponent<engine::PolygonCollider2D>();
    auto& outline = root.AddComponent<PolygonColliderByPoints>();
    outline.usedJellyMotionSides = &motion;
    outline.radiusOffset = -0.1f;  // the bones' right axes point in
    auto& steering = root.AddComponent<CircleSteering>();
    steering.motion = &motion;
    steering.phase = static_cast<float>(index);
    return outline;
}

[[gnu::noinline]] void RebuildOutlines(const std::vector<PolygonColliderByPoints*>& outlines) {
    for (PolygonColliderByPoints* outline : outlines) outline->Update();
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void PhysicsStep(engine::PhysicsWorld& physics) {
    physics.OnFixedStep(kFixedStep);
    benchmark::ClobberMemory();
}

// One iteration: a game frame moves the bones (untimed), every outline is rebuilt as its
// component does each frame with disable cleared (the iteration's time), then the physics
// step that takes the new shapes in, then a step of the same world with the shapes unchanged.
// The counters are medians: rebuild_us; step_us, the step with the new shapes, and ratio,
// rebuild_us over it; still_step_us, and whole_ratio, the rebuild and what the new shapes
// add to the step over the unchanged step.
void OutlineFollowsTheBones(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Random::InitState(7);
    const int bodies = static_cast<int>(state.range(0));
    const int sideBones = static_cast<int>(state.range(1));
    std::vector<PolygonColliderByPoints*> outlines;
    for (int i = 0; i < bodies; ++i) outlines.push_back(&OutlinedBody(i, sideBones));
    // Built once on the first frame, the outlines then stay off: this loop drives them.
    runtime.Frames(kWarmUpFrames, kFixedStep);
    auto& physics = runtime.GetSystem<engine::PhysicsWorld>();

    std::vector<double> rebuild, step, still;
    for (auto _ : state) {
        runtime.Frame(kFixedStep);
        const auto start = Clock::now();
        RebuildOutlines(outlines);
        const auto rebuilt = Clock::now();
        PhysicsStep(physics);
        const auto stepped = Clock::now();
        PhysicsStep(physics);
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(rebuilt - start));
        rebuild.push_back(Seconds(rebuilt - start) * 1e6);
        step.push_back(Seconds(stepped - rebuilt) * 1e6);
        still.push_back(Seconds(end - stepped) * 1e6);
    }
    const double rebuildUs = Median(rebuild);
    const double stepUs = Median(step);
    const double stillUs = Median(still);
    state.counters["rebuild_us"] = rebuildUs;
    state.counters["step_us"] = stepUs;
    state.counters["still_step_us"] = stillUs;
    state.counters["ratio"] = stepUs > 0.0 ? rebuildUs / stepUs : 0.0;
    state.counters["whole_ratio"] =
        stillUs > 0.0 ? (rebuildUs + std::max(0.0, stepUs - stillUs)) / stillUs : 0.0;
    state.counters["fixtures"] = static_cast<double>(physics.fixtureCount());
}
BENCHMARK(OutlineFollowsTheBones)->Args({200, 12})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
