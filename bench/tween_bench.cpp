#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 3125;  // the capacity the game sets
constexpr int kSequences = 50;
constexpr float kFrame = 1.0f / 45.0f;

// Holds the colours that the getter/setter tweens drive.
struct Palette : engine::Component {
    engine::Color color = engine::Color::white();
};

// A mix like a busy match's: breathing bones (blendable yoyo loops), moves, scales and
// colours through a getter and setter, all endless so every one is live on every frame.
void StartTweens(std::vector<engine::Transform*>& bodies) {
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Tweened");
        object.transform().SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0.0f});
        bodies.push_back(&object.transform());
        engine::Tween tween;
        switch (i % 4) {
            case 0:
                tween = engine::DOBlendableLocalMoveBy(object.transform(), {-0.1f, 0.05f, 0.0f}, 1.0f)
                            .SetEase(engine::Ease::InOutSine);
                break;
            case 1:
                tween = engine::DOLocalMove(object.transform(), {1.0f, 2.0f, 0.0f}, 1.5f);
                break;
            case 2:
                tween = engine::DOScale(object.transform(), 1.2f, 0.8f);
                break;
            default: {
                auto& palette = object.AddComponent<Palette>();
                tween = engine::Tweens::To(
                    palette, [&palette] { return palette.color; },
                    [&palette](engine::Color c) { palette.color = c; }, engine::Color(0.2f, 0.4f, 0.8f, 0.5f),
                    1.0f);
            }
        }
        tween.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(static_cast<float>(i % 7) * 0.01f);
    }
}

void BM_AdvanceLiveTweens(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Tweens::SetTweensCapacity(kTweens, kSequences);
    std::vector<engine::Transform*> bodies;
    StartTweens(bodies);
    runtime.Frames(10, kFrame);  // past every delay
    for (auto _ : state) runtime.Frame(kFrame);
    state.counters["live"] = static_cast<double>(engine::TweenSystem::Current().activeCount());
    benchmark::DoNotOptimize(bodies.back()->localPosition());
}
BENCHMARK(BM_AdvanceLiveTweens)->Unit(benchmark::kMicrosecond);

// The same frame with the capacity's 50 looping sequences of scale pops running as well.
void BM_AdvanceLiveTweensAndSequences(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Tweens::SetTweensCapacity(kTweens, kSequences);
    std::vector<engine::Transform*> bodies;
    StartTweens(bodies);
    for (int i = 0; i < kSequences; ++i) {
        engine::Transform& t = engine::GameObject::Create("Popping").transform();
        engine::Sequence pop = engine::Tweens::CreateSequence();
        pop.Append(engine::DOScale(t, 0.9f, 0.2f))
            .Append(engine::DOScale(t, 1.0f, 0.4f))
            .Append(engine::DOScale(t, 0.0f, 0.2f));
        pop.SetLoops(-1);
    }
    runtime.Frames(10, kFrame);
    for (auto _ : state) runtime.Frame(kFrame);
    state.counters["live"] = static_cast<double>(engine::TweenSystem::Current().activeCount());
}
BENCHMARK(BM_AdvanceLiveTweensAndSequences)->Unit(benchmark::kMicrosecond);

// A frame of the runtime with nothing tweening, to tell the tweens' share from the loop's.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < kTweens; ++i) bodies.push_back(&engine::GameObject::Create("Still").transform());
    for (auto _ : state) runtime.Frame(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
