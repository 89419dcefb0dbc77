// The AI's cost: a decision of 50 AI microbes that each know 1, 10 or 30 enemies (the cost
// of one enemy's area should not grow with their number), and a match frame of 50 microbes
// driven by their AI beside the same match with the AI off and with no AI at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/match/match_run.h"
#include "bench/match/match_scene.h"
#include "content/enemy_ai.h"
#include "content/play_data.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "microbe/microbe.h"
#include "world/ai_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::AIController;

constexpr int kThinkers = 50;
constexpr float kWarmUpSeconds = 2.0f;  // skins attached, brains built, first decisions made

content::PlaySpec Spec() {
    std::vector<std::string> errors;
    return content::LoadPlay(errors);
}

// Every member swims its plan no more; an AI with the data's personality drives it instead.
std::vector<AIController*> Think(const std::vector<bench::MatchMember>& members, bool detector) {
    const content::PlaySpec spec = Spec();
    std::vector<AIController*> minds;
    for (const bench::MatchMember& member : members) {
        Microbe* microbe = member.microbe.Get();
        if (!microbe) continue;
        if (auto* swimmer = microbe->GetComponent<bench::Swimmer>()) swimmer->SetEnabled(false);
        if (detector) {
            minds.push_back(&content::AddEnemyAI(*microbe, spec.enemyAI));
        } else {
            auto& mind = microbe->gameObject().AddComponent<AIController>();
            mind.microbe = microbe;
            minds.push_back(&mind);
        }
    }
    return minds;
}

// 50 AI microbes of one team and 30 of the other close round them; each AI is told of the
// first `enemies` rivals, as its detector would, and the iteration is one decision of each.
void AIDecisions(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    bench::MatchRun run;
    std::vector<engine::Vector2> homes = bench::SpreadOverDisc(2 * kThinkers, 12.0f);
    const std::vector<bench::MatchMember> members = bench::MatchScene::AddMicrobes(Spec(), homes, 1e7f);
    std::vector<bench::MatchMember> ours, theirs;
    for (const bench::MatchMember& member : members) (member.team == 0 ? ours : theirs).push_back(member);
    const std::vector<AIController*> minds = Think(ours, false);
    run.runtime().RunFor(kWarmUpSeconds, bench::kFixedStep);
    for (AIController* mind : minds) {
        for (int i = 0; i < enemies; ++i)
            mind->OnDetectedMicrobe(theirs[static_cast<size_t>(i)].microbe.Get());
        if (!mind->IsInitialized() || static_cast<int>(mind->enemyBrainAreas.size()) != enemies) {
            state.SkipWithError("an AI has no brain or missed an enemy");
            return;
        }
    }
    for (auto _ : state) {
        for (AIController* mind : minds) mind->Decide();
        benchmark::ClobberMemory();
    }
    // Seconds per decision, and per enemy area of a decision.
    const auto perUnit = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    const double decisions = static_cast<double>(state.iterations()) * kThinkers;
    state.counters["per_decision"] = benchmark::Counter(decisions, perUnit);
    state.counters["per_enemy"] = benchmark::Counter(decisions * enemies, perUnit);
}
BENCHMARK(AIDecisions)->ArgName("enemies")->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void TimedFrame(engine::Runtime& runtime) {
    runtime.Frame(bench::kFixedStep);
    benchmark::ClobberMemory();
}

enum class Drive { Swimmers = 0, AIOff = 1, AIOn = 2 };

// A frame (one fixed step) of the 50-microbe match of the match benchmark, two teams mixed
// in a walled arena, nobody dying. Swimmers: the plain swimmers drive and there is no AI.
// AIOff: each microbe has its AI and detector zone as the content builds them, the AI is
// switched off once its brain exists and the swimmers drive. AIOn: the AI drives. The
// reported time is the mean frame, decisions included.
void AIFrame(benchmark::State& state) {
    const auto drive = static_cast<Drive>(state.range(0));
    bench::MatchRun run;
    bench::MatchScene match({.microbes = kThinkers});
    std::vector<AIController*> minds;
    if (drive != Drive::Swimmers) minds = Think(match.members(), true);
    run.runtime().RunFor(kWarmUpSeconds, bench::kFixedStep);
    if (drive == Drive::AIOff) {
        for (AIController* mind : minds) {
            mind->SetEnabled(false);
            if (auto* swimmer = mind->GetComponent<bench::Swimmer>()) swimmer->SetEnabled(true);
        }
        run.runtime().RunFor(kWarmUpSeconds, bench::kFixedStep);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = Clock::now();
        TimedFrame(run.runtime());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1e6);
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2),
                     frames.end());
    state.counters["median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
}
BENCHMARK(AIFrame)->ArgName("drive")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
