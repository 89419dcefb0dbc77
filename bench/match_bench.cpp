// The match benchmark: what a frame of the game costs with N microbes, beside bare Box2D
// stepping a copy of the same world, and the Play scene's frame headless and drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/match/bare_world.h"
#include "bench/match/match_run.h"
#include "bench/match/match_scene.h"
#include "bench/match/timing.h"
#include "content/play_data.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"
#include "microbe/injurable.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Seconds;

constexpr float kPlayFrame = 1.0f / 45.0f;  // a headless frame of the executable
constexpr float kWarmUpSeconds = 2.0f;      // skins attached, first hits and hints under way
constexpr int kBareWarmUpSteps = 50;
constexpr int kMicrobesInView = 50;
// Game frames run back to back, as the game runs them, between runs of as many bare steps:
// one bare step between every two frames would leave each frame to begin on the caches the
// other world filled, a cost the game alone never pays. A round of both is short enough
// (about a millisecond at 20 microbes, a few tens at 500) that both worlds still see the same
// load on the machine.
constexpr int kFramesPerBareRun = 8;

// Game frames timed in each run of a Match case: one whole round of the swim plans, so that
// every N is timed over the same stretch of its match (how many swimmers are in contact, and
// with it a frame's cost, swings by a factor of several within a round). MICROBES_MATCH_FRAMES
// sets another count, e.g. 1 for scripts/bench --callgrind, which counts a single frame.
int MatchFrames() {
    const char* frames = std::getenv("MICROBES_MATCH_FRAMES");
    const int count = frames ? std::atoi(frames) : 0;
    return count > 0 ? count : bench::kSwimRoundSteps;
}

// Real calls (never inlined, no tail call), so that scripts/bench --callgrind finds and counts them.
[[gnu::noinline]] void TimedGameFrame(engine::Runtime& runtime) {
    runtime.Frame(bench::kFixedStep);
    benchmark::ClobberMemory();
}
[[gnu::noinline]] void TimedBareStep(bench::BareWorld& bare) {
    bare.Step();
    benchmark::ClobberMemory();
}

// One game frame (exactly one fixed step) per iteration and as many bare steps, timed apart
// and taken in turns of kFramesPerBareRun; MatchFrames() iterations, after the same warm-up
// at every N. The reported time is the game frame; the counters are medians of the iterations:
// frame and bare step in µs, their ratio, the frame per microbe.
// With a free before each frame, a watched object dies in every frame, as one does in the
// frames after a microbe dies: the passes that trust what they saw alive look again.
void RunMatch(benchmark::State& state, bool freeEachFrame) {
    const int microbes = static_cast<int>(state.range(0));
    bench::MatchRun run;
    engine::Runtime& runtime = run.runtime();
    bench::MatchScene match({.microbes = microbes});
    runtime.RunFor(kWarmUpSeconds, bench::kFixedStep);
    bench::BareWorld bare(runtime.GetSystem<engine::PhysicsWorld>(), match.members(),
                          runtime.time().fixedTime);
    for (int i = 0; i < kBareWarmUpSteps; ++i) bare.Step();

    std::vector<double> game, library;
    int bareDue = 0;
    auto stepBare = [&] {
        for (; bareDue > 0; --bareDue) {
            const auto start = Clock::now();
            TimedBareStep(bare);
            library.push_back(Seconds(Clock::now() - start) * 1e6);
        }
    };
    for (auto _ : state) {
        if (freeEachFrame) {
            engine::GameObject& gone = engine::GameObject::Create("Gone");
            gone.Watch();
            engine::Destroy(gone);
        }
        const auto start = Clock::now();
        TimedGameFrame(runtime);
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        game.push_back(seconds * 1e6);
        if (++bareDue == kFramesPerBareRun) stepBare();
    }
    stepBare();
    const double frame = Median(game);
    const double step = Median(library);
    state.counters["frame_us"] = frame;
    state.counters["bare_us"] = step;
    state.counters["ratio"] = step > 0.0 ? frame / step : 0.0;
    state.counters["per_microbe_us"] = frame / microbes;
    state.counters["fixtures"] = static_cast<double>(bare.fixtureCount());
    state.counters["contacts"] = static_cast<double>(bare.contactCount());
}
void Match(benchmark::State& state) {
    RunMatch(state, false);
}
BENCHMARK(Match)
    ->ArgName("microbes")
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Iterations(MatchFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void MatchAfterFrees(benchmark::State& state) {
    RunMatch(state, true);
}
BENCHMARK(MatchAfterFrees)
    ->ArgName("microbes")
    ->Arg(20)
    ->Arg(500)
    ->Iterations(MatchFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A frame of the Play scene, one real call for callgrind as TimedGameFrame is.
[[gnu::noinline]] void TimedPlayFrame(engine::Runtime& runtime) {
    runtime.Frame(kPlayFrame);
    benchmark::ClobberMemory();
}

// The Play scene as `microbes --headless --scene Play` runs it: one 1/45 s frame.
void PlayHeadlessFrame(benchmark::State& state) {
    bench::MatchRun run;
    run.LoadScene(1);
    run.runtime().RunFor(kWarmUpSeconds, kPlayFrame);
    for (auto _ : state) TimedPlayFrame(run.runtime());
    state.counters["objects"] = static_cast<double>(run.runtime().objectCount());
}
BENCHMARK(PlayHeadlessFrame)->Unit(benchmark::kMicrosecond);

// Nobody in view dies during the run, so every frame draws the same crowd.
void MakeUnkillable(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* health = object ? object->GetComponent<Zorv::Mechanics::Injurable>() : nullptr;
    if (!health) return;
    health->SetMaxHealth(1e7f);
    health->Health(1e7f);
}

// The Play scene drawn by the software renderer at 1280 x 720, as `--screenshot` draws it,
// with swimmers added round the player until 50 microbes are in view, biting each other.
void PlayDrawnFrame(benchmark::State& state) {
    bench::MatchRun run;
    std::string error;
    if (!engine::Display::OpenOffscreen(1280, 720, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.LoadScene(1);
    MakeUnkillable("Player");
    std::vector<std::string> errors;
    const content::PlaySpec spec = content::LoadPlay(errors);
    // The view is 16 units high and 28 wide; the homes fill most of it.
    std::vector<engine::Vector2> homes = bench::SpreadOverDisc(kMicrobesInView - 3, 6.0f);
    for (engine::Vector2& home : homes) home.x *= 1.7f;
    bench::MatchScene::AddMicrobes(spec, homes, 1e7f, 1.5f);
    run.runtime().RunFor(kWarmUpSeconds, kPlayFrame);
    // The last warm-up frame is the same every run: the picture to compare across changes.
    if (const char* path = std::getenv("MICROBES_BENCH_SCREENSHOT")) engine::Display::SaveScreenshot(path);
    for (auto _ : state) TimedPlayFrame(run.runtime());
}
BENCHMARK(PlayDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
