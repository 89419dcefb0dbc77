// The match HUD's cost: N microbes hit every frame, with a floating HP bar and a name label
// each, against the same world without them. Blocks of frames with and without the HUD take
// turns in one run, so both see the same machine; the HUD is built and taken down between
// blocks, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/match/match_run.h"
#include "bench/match/match_scene.h"
#include "bench/match/timing.h"
#include "content/match_hud.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "world/attach_microbe_description.h"
#include "world/microbe_description_manager.h"
#include "world/microbe_hp_showing.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Seconds;
using Zorv::Microbes::Descriptions::AttachMicrobeDescription;

constexpr float kWarmUpSeconds = 2.0f;
constexpr int kBlockFrames = 100;
constexpr int kSettleFrames = 10;  // after a switch, not sampled
constexpr float kHitDamage = 1.0f;

// Every microbe takes a hit each fixed step, as a crowded fight would deal them.
class EveryoneHit : public engine::Component {
public:
    std::vector<engine::Ref<Zorv::Microbes::Microbe>> victims;

    void FixedUpdate() override {
        for (const auto& victim : victims) {
            if (auto* health = victim ? victim->mainInjuring.Get() : nullptr) health->Damage(kHitDamage);
        }
    }
};

// The player's HP bars over every microbe and a label on each, on a world-space canvas.
class Hud {
public:
    explicit Hud(const std::vector<bench::MatchMember>& members) {
        auto& canvas = engine::GameObject::Create("World HUD").AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
        auto& holder = engine::GameObject::Create("HP Showing");
        bars_ = &holder.AddComponent<UI::MicrobeHPShowing>();
        bars_->original = content::HPBarTemplate();
        bars_->originalParent = &canvas.transform();
        auto& labels = holder.AddComponent<Zorv::Microbes::Descriptions::MicrobeDescriptionManager>();
        labels.original = content::NameLabelTemplate();
        labels.parent = &canvas.transform();
        for (const bench::MatchMember& member : members) {
            auto& asker = member.microbe->gameObject().AddComponent<AttachMicrobeDescription>();
            asker.microbe = member.microbe;
            askers_.emplace_back(&asker);
            microbes_.push_back(member.microbe);
        }
    }

    void Show() {
        for (const auto& microbe : microbes_) bars_->Attach(microbe.Get());
        for (const auto& asker : askers_) asker->Attach();
    }
    void Hide() {
        for (const auto& microbe : microbes_) bars_->UnAttach(microbe.Get());
        for (const auto& asker : askers_) asker->DestroyDescription();
    }

private:
    engine::Ref<UI::MicrobeHPShowing> bars_;
    std::vector<engine::Ref<AttachMicrobeDescription>> askers_;
    std::vector<engine::Ref<Zorv::Microbes::Microbe>> microbes_;
};

[[gnu::noinline]] void TimedFrame(engine::Runtime& runtime) {
    runtime.Frame(bench::kFixedStep);
    benchmark::ClobberMemory();
}

// One frame of exactly one fixed step per iteration. Counters (medians): the frame without
// and with the HUD in µs, their ratio, and the HUD's cost per microbe.
void HudFrame(benchmark::State& state) {
    const int microbes = static_cast<int>(state.range(0));
    bench::MatchRun run;
    engine::Runtime& runtime = run.runtime();
    bench::MatchScene match({.microbes = microbes});
    auto& hits = engine::GameObject::Create("Hits").AddComponent<EveryoneHit>();
    for (const bench::MatchMember& member : match.members()) hits.victims.push_back(member.microbe);
    Hud hud(match.members());
    runtime.RunFor(kWarmUpSeconds, bench::kFixedStep);

    std::vector<double> without, with;
    int frame = 0;
    bool shown = false;
    for (auto _ : state) {
        const int inBlock = frame % kBlockFrames;
        if (inBlock == 0) {
            state.PauseTiming();
            shown = !shown;
            shown ? hud.Show() : hud.Hide();
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        TimedFrame(runtime);
        const double us = Seconds(Clock::now() - start) * 1e6;
        state.SetIterationTime(us * 1e-6);
        if (inBlock >= kSettleFrames) (shown ? with : without).push_back(us);
        ++frame;
    }
    const double base = Median(without);
    const double full = Median(with);
    state.counters["base_us"] = base;
    state.counters["hud_us"] = full;
    state.counters["ratio"] = base > 0.0 ? full / base : 0.0;
    state.counters["hud_per_microbe_us"] = (full - base) / microbes;
}
BENCHMARK(HudFrame)
    ->ArgName("microbes")
    ->Arg(10)
    ->Arg(100)
    ->Iterations(4 * kBlockFrames * 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
