// The open world's benchmark: a frame of Play's world of cells stocked with about 100, 300
// and 1,000 presences at Play's density, grazed and restocked as a match does, and its
// presence sweep alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/match/match_run.h"
#include "content/eating_data.h"
#include "content/open_world.h"
#include "content/open_world_data.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/time/time.h"
#include "world/area_grid.h"
#include "world/area_presence.h"
#include "world/pool.h"

namespace {

using Clock = std::chrono::steady_clock;
using Zorv::World::Areas::AreaPresence;
using Zorv::World::Areas::Grid::AreaGrid;

constexpr float kPlayFrame = 1.0f / 45.0f;
constexpr float kWarmUpSeconds = 3.5f;  // the first sweep and active-area check are behind
constexpr int kFramesTimed = 45 * 30;   // 10 sweeps and checks among them
constexpr float kEatenASecond = 1.0f;   // a player's appetite, within what the spawner's queue restocks

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> samples) {
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Play's open world resized for the presences at Play's density: as many cells per presence,
// cells of the same size, food alone.
content::OpenWorldSpec WorldFor(int presences) {
    std::vector<std::string> errors;
    content::OpenWorldSpec spec = content::LoadOpenWorld(errors);
    const content::GridSpec play = spec.grid;
    const float perCell = static_cast<float>(spec.food.amount + spec.enemies.amount) /
                          static_cast<float>(play.columns * play.rows);
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(presences) / perCell)));
    side += side % play.columnsInSuperArea;
    spec.grid.columns = side;
    spec.grid.rows = side;
    spec.grid.width = play.width / static_cast<float>(play.columns) * static_cast<float>(side);
    spec.grid.height = play.height / static_cast<float>(play.rows) * static_cast<float>(side);
    spec.food.amount = presences;
    spec.food.pool = presences;
    spec.enemies.amount = 0;
    return spec;
}

// Swims a slow circle round the origin, the active area riding on it as on the player.
class Wanderer : public engine::Component {
public:
    float radius = 10.0f;
    void Update() override {
        const float angle = 0.2f * engine::Time::time();
        transform().SetPosition({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
    }
};

// Eats the world's food at a steady rate: each piece goes back to its pool and the world
// restocks.
class Grazer : public engine::Component {
public:
    engine::Ref<AreaGrid> grid;
    float owed = 0.0f;
    void Update() override {
        AreaGrid* world = grid.Get();
        if (!world) return;
        owed += kEatenASecond * engine::Time::deltaTime();
        for (; owed >= 1.0f && !world->Registered().empty(); owed -= 1.0f) {
            const auto& listed = world->Registered();
            AreaPresence* eaten =
                listed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listed.size())))].Get();
            if (eaten && eaten->selfPoolObject) eaten->selfPoolObject->Push();
        }
    }
};

// The world for the presences in the current run, awake and past its first sweep.
AreaGrid& BuildWorld(int presences, bench::MatchRun& run) {
    std::vector<std::string> errors;
    const content::EatingSpec eating = content::LoadEating(errors);
    const content::OpenWorldSpec spec = WorldFor(presences);
    content::RegisterOpenWorld(spec);
    AreaGrid* grid = nullptr;
    {
        engine::BuildScope scope;
        engine::Camera& camera = content::BuildMainCamera({0.05f, 0.1f, 0.16f, 1.0f});
        camera.SetOrthographicSize(8.0f);
        engine::GameObject& player = engine::GameObject::Create("Player");
        player.AddComponent<Wanderer>().radius = spec.grid.width / 4.0f;
        grid = &content::BuildOpenWorld(spec, eating, engine::Template(), camera, player.transform());
        engine::GameObject::Create("Grazer").AddComponent<Grazer>().grid = grid;
    }
    run.runtime().RunFor(kWarmUpSeconds, kPlayFrame);
    return *grid;
}

void ReportWorld(benchmark::State& state, const AreaGrid& grid) {
    state.counters["presences"] = static_cast<double>(grid.Registered().size());
    state.counters["cells"] = static_cast<double>(grid.columns * grid.rows);
}

[[gnu::noinline]] void TimedFrame(engine::Runtime& runtime) {
    runtime.Frame(kPlayFrame);
    benchmark::ClobberMemory();
}

// One frame of the world per iteration. The mean takes in the sweeps and the active area's
// checks, which come every 3 s; per presence is the mean over the presences.
void OpenWorldFrame(benchmark::State& state) {
    bench::MatchRun run;
    engine::Display::UseNull({1280, 720});
    AreaGrid& grid = BuildWorld(static_cast<int>(state.range(0)), run);
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = Clock::now();
        TimedFrame(run.runtime());
        const double took = Micros(Clock::now() - start);
        state.SetIterationTime(took / 1e6);
        frames.push_back(took);
    }
    double mean = 0.0;
    for (double frame : frames) mean += frame / static_cast<double>(frames.size());
    state.counters["frame_us"] = Median(frames);
    state.counters["mean_us"] = mean;
    state.counters["per_presence_us"] =
        mean / static_cast<double>(std::max<size_t>(1, grid.Registered().size()));
    ReportWorld(state, grid);
}
BENCHMARK(OpenWorldFrame)
    ->ArgName("presences")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kFramesTimed)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void TimedSweep(AreaGrid& grid) {
    grid.CheckCellPresences();
    benchmark::ClobberMemory();
}

// The sweep alone, every presence having moved to the next cell since the last one: the most
// work a sweep can find. The moves are not timed.
void OpenWorldSweep(benchmark::State& state) {
    bench::MatchRun run;
    engine::Display::UseNull({1280, 720});
    AreaGrid& grid = BuildWorld(static_cast<int>(state.range(0)), run);
    const engine::Rect bounds = grid.GridRect();
    std::vector<double> sweeps;
    for (auto _ : state) {
        for (const auto& entry : grid.Registered()) {
            engine::Transform& moved = entry->self->transform();
            engine::Vector3 at = moved.position();
            at.x += grid.CellWidth();
            if (at.x > bounds.xMax()) at.x -= bounds.width;
            moved.SetPosition(at);
        }
        const auto start = Clock::now();
        TimedSweep(grid);
        const double took = Micros(Clock::now() - start);
        state.SetIterationTime(took / 1e6);
        sweeps.push_back(took);
    }
    const double median = Median(sweeps);
    state.counters["sweep_us"] = median;
    state.counters["per_presence_us"] =
        median / static_cast<double>(std::max<size_t>(1, grid.Registered().size()));
    ReportWorld(state, grid);
}
BENCHMARK(OpenWorldSweep)
    ->ArgName("presences")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
