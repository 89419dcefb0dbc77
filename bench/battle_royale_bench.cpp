// A whole battle royale played headless under a seed, from the scene's load to the end of the
// match, as `--headless --scene PlayBattleRoyal` plays it: game seconds per real second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/match/match_run.h"
#include "engine/core/runtime.h"
#include "world/battle_royal_manager.h"
#include "world/scene_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 45.0f;
constexpr float kLongestMatch = 600.0f;  // game seconds; the shipped numbers end it in about one

void BattleRoyaleMatch(benchmark::State& state) {
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        bench::MatchRun run(seed++);
        run.LoadScene(UI::MainMenu::SceneController::kPlayBattleRoyalIndex);
        engine::Runtime& runtime = run.runtime();
        runtime.Frame(kFrame);
        engine::Ref<Zorv::Management::BattleRoyalManager> manager =
            engine::FindObjectOfType<Zorv::Management::BattleRoyalManager>();
        const auto start = Clock::now();
        float played = 0.0f;
        for (; played < kLongestMatch && manager && manager->isPlaying; played += kFrame)
            runtime.Frame(kFrame);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        gameSeconds += played;
        realSeconds += took;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_real_s"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
}
BENCHMARK(BattleRoyaleMatch)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
