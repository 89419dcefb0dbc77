/*
 * Times one runtime frame while many components update and repeating timers call a method by name
 * through the method table.
 */
#include <benchmark/benchmark.h>

#include "engine/core/method_table.h"
#include "engine/core/runtime.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    int pings = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
    void Ping() { ++pings; }
    const engine::MethodTable* Methods() const override {
        static const auto table = engine::MethodTable::Of<Spinner>({{"Ping", &Spinner::Ping}});
        return &table;
    }
};

// 10,000 objects with an updating component and 1,000 repeating timers.
void FrameLoop(benchmark::State& state) {
    engine::Runtime runtime;
    const int objects = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < objects; ++i)
        spinners.push_back(&engine::GameObject::Create("spinner").AddComponent<Spinner>());
    // First calls are staggered by 0.01 s, so timer 999 starts near 9.99 s. Each timer indexes its
    // own spinner, so timers must not outnumber objects.
    for (int i = 0; i < timers; ++i)
        spinners[static_cast<size_t>(i)]->InvokeRepeating("Ping", 0.01f * i, 0.5f);
    // One untimed frame keeps first-frame work out of the measurement.
    runtime.Frame(1.0f / 45.0f);
    for (auto _ : state) runtime.Frame(1.0f / 45.0f);
    state.SetLabel("per frame");
}
BENCHMARK(FrameLoop)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
