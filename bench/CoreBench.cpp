// Frame cost of the engine core: per-frame updates, event raises and waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 0.5f; }
};

class Idle : public Component {};

Routine WaitLong() {
    for (;;) co_await WaitForSeconds(1000.0f);
}

void BM_TenThousandUpdatingComponents(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("o");
        for (int k = 0; k < 100; ++k) go.AddComponent<Spinner>();
    }
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetLabel("one frame, 10,000 components with Update");
}
BENCHMARK(BM_TenThousandUpdatingComponents)->Unit(benchmark::kMillisecond);

void BM_EventRaiseWithTenHandlers(benchmark::State& state) {
    Event<int> e;
    int sum = 0;
    for (int i = 0; i < 10; ++i) e.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaiseWithTenHandlers)->Unit(benchmark::kMicrosecond);

void BM_ThousandWaitingRoutines(benchmark::State& state) {
    Runtime runtime;
    auto& host = GameObject::Create("host").AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(WaitLong());
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetLabel("one frame, 1,000 routines waiting on seconds");
}
BENCHMARK(BM_ThousandWaitingRoutines)->Unit(benchmark::kMillisecond);

} // namespace
