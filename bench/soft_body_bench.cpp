/*
 * Times one fixed step of many soft bodies that are steered all the while. Each body gets its
 * bones and motion from BuildSoftBody, then a steering component that drives that motion. Ten
 * untimed frames come before the measurement, and the frame length equals the fixed step.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/match/circle_steering.h"
#include "content/soft_body.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "microbe/motion.h"

namespace {

using bench::CircleSteering;

constexpr float kFixedStep = 0.02f;

// Bodies with breathing side bones, spread on a grid; each frame is exactly one fixed step.
void SoftBodies(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Random::InitState(7);
    const int bodies = static_cast<int>(state.range(0));
    const int sideBones = static_cast<int>(state.range(1));
    for (int i = 0; i < bodies; ++i) {
        auto& root = engine::GameObject::Create("Microbe");
        // Twenty bodies to a row, 5 apart: body 45 stands at (25, 10), and 200 bodies fill ten
        // rows.
        root.transform().SetPosition(
            {static_cast<float>(i % 20) * 5.0f, static_cast<float>(i / 20) * 5.0f, 0.0f});
        MicrobeMotion& motion = content::BuildSoftBody(root, {.sideBones = sideBones});
        motion.Init({});
        auto& steering = root.AddComponent<CircleSteering>();
        steering.motion = &motion;
        // Each body gets its own phase, so they don't all steer in step.
        steering.phase = static_cast<float>(i);
    }
    runtime.Frames(10, kFixedStep);
    for (auto _ : state) runtime.Frame(kFixedStep);
    state.SetLabel("per fixed step");
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(SoftBodies)->Args({200, 12})->Unit(benchmark::kMicrosecond);

}  // namespace
