// The AI's cost: a decision of 50 AI microbes that each know 1, 10 or 30 enemies (the cost
// of one enemy's area should not grow with their number), a match frame of 50 microbes
// driven by their AI beside the same match with the AI off and with no AI at all, and the
// AI work of 200 thinking microbes timed apart from the physics step of their world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/match/match_run.h"
#include "bench/match/match_scene.h"
#include "bench/match/timing.h"
#include "content/enemy_ai.h"
#include "content/play_data.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "engine/core/system.h"
#include "engine/core/transform.h"
#include "microbe/microbe.h"
#include "world/ai_battle_royal_modifier.h"
#include "world/ai_controller.h"
#include "world/ai_manager.h"

namespace {

using bench::Clock;
using bench::Seconds;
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

// Where the time of a frame went, summed over its calls, in µs.
struct FrameClocks {
    double decide = 0.0;  // the decisions due
    double steer = 0.0;   // each frame's steering sum, aiming and firing, the idle heading, the ring's pull
    double detect = 0.0;  // enemies entering sight (inside the physics step's callbacks)
    double drive = 0.0;   // the body driven with the steering, as any controller drives it
    double step = 0.0;    // the physics step, its contact and trigger callbacks included
    int decisions = 0;
    Clock::time_point stepStart;
};
FrameClocks clocks;

class Stopwatch {
public:
    explicit Stopwatch(double& into) : into_(into), start_(Clock::now()) {}
    ~Stopwatch() { into_ += Seconds(Clock::now() - start_) * 1e6; }
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    double& into_;
    Clock::time_point start_;
};

// The content's controller, each of its entry points timed into the clocks.
class TimedAI final : public AIController {
public:
    void Update() override {
        Stopwatch watch(clocks.steer);
        AIController::Update();
    }
    void FixedUpdate() override {
        Stopwatch watch(clocks.drive);
        AIController::FixedUpdate();
    }
    std::shared_ptr<Zorv::Microbes::Control::AI::EnemyBrainArea> AddEnemy(Microbe* enemy) override {
        Stopwatch watch(clocks.detect);
        return AIController::AddEnemy(enemy);
    }
    // The timers call the controller's methods by these names.
    const engine::MethodTable* Methods() const override {
        static const engine::MethodTable table = engine::MethodTable::Of<TimedAI>(
            {{"Decide", &TimedAI::TimedDecide}, {"SelectIdleDirection", &TimedAI::TimedIdleDirection}},
            AIController::Methods());
        return &table;
    }

private:
    void TimedDecide() {
        Stopwatch watch(clocks.decide);
        ++clocks.decisions;
        Decide();
    }
    void TimedIdleDirection() {
        Stopwatch watch(clocks.steer);
        SelectIdleDirection();
    }
};

AIController& MakeTimedAI(engine::GameObject& object) {
    return object.AddComponent<TimedAI>();
}

// The battle-royale modifier pulling toward a ring as wide as the arena, timed; it stands in
// for the round world, which would also shrink the ring and hurt those outside.
class TimedZonePull final : public Zorv::Microbes::Control::AI::AIBattleRoyalModifier {
public:
    engine::Ref<engine::Transform> centre;
    float deathRadius = 0.0f;

    void Start() override {
        Stopwatch watch(clocks.steer);
        if (engine::Transform* at = centre.Get()) StartPull(*at, deathRadius);
    }
    void Update() override {
        Stopwatch watch(clocks.steer);
        if (engine::Transform* at = centre.Get()) FollowPull(*at, deathRadius);
    }
};

// The physics world is the only system with a fixed-step hook; these two bracket it.
class PhysicsStepStarts : public engine::System {
public:
    static constexpr engine::SystemPhase kPhase = engine::SystemPhase::Events;
    void OnFixedStep(float /*dt*/) override { clocks.stepStart = Clock::now(); }
};
class PhysicsStepEnds : public engine::System {
public:
    static constexpr engine::SystemPhase kPhase = engine::SystemPhase::Tweens;
    void OnFixedStep(float /*dt*/) override { clocks.step += Seconds(Clock::now() - clocks.stepStart) * 1e6; }
};

constexpr int kCrowd = 200;
constexpr int kCrowdSideBones = 12;
// Seconds of frames timed: whole decision periods of a beginner's enemies (1 s + 1 s).
constexpr float kTimedSeconds = 10.0f;
constexpr int kTimedFrames = static_cast<int>(kTimedSeconds / bench::kFixedStep);

// 200 AI microbes of 12 side bones, each the rival of all, in one walled arena (at 22 units²
// a microbe about ten are in sight of each: the pull crowds them toward the edge), built by
// the content as Play's enemies are (detector zone, beginners' slower deciding, reluctant
// attackers), pulled back from the edge as battle-royale contestants are, and handed to an
// AI manager. One iteration is one frame of one fixed step. The AI's work (decisions as they
// fall due, steering, aiming and the pull every frame, enemies coming into sight) is timed
// apart from the physics step of the same world (the detections inside it taken out).
// Counters: the means per frame of ai_us, step_us and their ratio; the worst frame's AI work
// (worst_ai_us), its ratio to the mean step and its decisions; the median AI work of the
// frames where decisions fall due together (at least half as many as the most in one frame;
// together_us, steadier than one worst frame on a busy machine) and its ratio to the mean
// step; drive_us (the body driven with the steering, which any controller pays) and the
// ratio with it; the decisions and the enemies an AI knows, on average.
void AIMatchFrame(benchmark::State& state) {
    const float areaPerMicrobe = static_cast<float>(state.range(0));
    bench::MatchRun run;
    engine::Runtime& runtime = run.runtime();
    runtime.GetSystem<PhysicsStepStarts>();
    runtime.GetSystem<PhysicsStepEnds>();
    bench::MatchScene match(
        {.microbes = kCrowd, .areaPerMicrobe = areaPerMicrobe, .sideBones = kCrowdSideBones, .teams = false});
    const content::PlaySpec spec = Spec();
    auto& manager = engine::GameObject::Create("AI").AddComponent<Zorv::Microbes::Control::AI::AIManager>();
    engine::Transform& centre = engine::GameObject::Create("Ring Centre").transform();
    std::vector<AIController*> minds;
    for (const bench::MatchMember& member : match.members()) {
        Microbe* microbe = member.microbe.Get();
        if (auto* swimmer = microbe->GetComponent<bench::Swimmer>()) swimmer->SetEnabled(false);
        minds.push_back(&content::AddEnemyAI(*microbe, spec.enemyAI, &MakeTimedAI));
        auto& pull = microbe->gameObject().AddComponent<TimedZonePull>();
        pull.controller = minds.back();
        pull.centre = &centre;
        pull.deathRadius = match.arenaRadius();
        manager.AddFromSpawn(&microbe->gameObject(), "");
    }
    runtime.RunFor(kWarmUpSeconds, bench::kFixedStep);

    std::vector<double> ai, step, drive, dueTogether;
    double enemies = 0.0;
    for (auto _ : state) {
        clocks = {};
        const auto start = Clock::now();
        TimedFrame(runtime);
        state.SetIterationTime(Seconds(Clock::now() - start));
        ai.push_back(clocks.decide + clocks.steer + clocks.detect);
        step.push_back(clocks.step - clocks.detect);
        drive.push_back(clocks.drive);
        dueTogether.push_back(clocks.decisions);
        for (const AIController* mind : minds) enemies += static_cast<double>(mind->enemyBrainAreas.size());
    }
    if (manager.controllers.size() != minds.size() || ai.empty()) {
        state.SkipWithError("an AI left the manager, or nothing was timed");
        return;
    }
    const auto mean = [](const std::vector<double>& samples) {
        double sum = 0.0;
        for (double sample : samples) sum += sample;
        return sum / static_cast<double>(samples.size());
    };
    const size_t worst = static_cast<size_t>(std::max_element(ai.begin(), ai.end()) - ai.begin());
    const double meanAI = mean(ai), meanStep = mean(step), meanDrive = mean(drive);
    state.counters["ai_us"] = meanAI;
    state.counters["step_us"] = meanStep;
    state.counters["ratio"] = meanAI / meanStep;
    state.counters["worst_ai_us"] = ai[worst];
    state.counters["worst_ratio"] = ai[worst] / meanStep;
    state.counters["worst_decisions"] = dueTogether[worst];
    const double most = *std::max_element(dueTogether.begin(), dueTogether.end());
    std::vector<double> together;
    for (size_t i = 0; i < ai.size(); ++i) {
        if (most > 0.0 && dueTogether[i] * 2.0 >= most) together.push_back(ai[i]);
    }
    state.counters["together_us"] = bench::Median(together);
    state.counters["together_ratio"] = bench::Median(together) / meanStep;
    state.counters["together_frames"] = static_cast<double>(together.size());
    state.counters["decisions"] = mean(dueTogether);
    state.counters["drive_us"] = meanDrive;
    state.counters["ratio_with_drive"] = (meanAI + meanDrive) / meanStep;
    state.counters["enemies"] = enemies / static_cast<double>(ai.size() * minds.size());
}
BENCHMARK(AIMatchFrame)
    ->ArgName("area_per_microbe")
    ->Arg(22)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
