// Frame cost of the engine core: per-frame updates, event raises, waiting routines, and pooled
// objects of eight components going in and out of play as packs do when areas load and unload.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// Eight components as a pooled enemy carries them: half update every frame, half only react.
void AddEnemyLikeComponents(GameObject& go) {
    for (int k = 0; k < 4; ++k) go.AddComponent<Spinner>();
    for (int k = 0; k < 4; ++k) go.AddComponent<Idle>();
}

// Swaps `swap` of the pool's objects out of play and as many back in, from inside a component's
// Update, the way an area load pass does it in the middle of a frame.
class PoolSwapper : public Component {
public:
    std::vector<GameObject*> pool;
    int swap = 0;
    bool odd = false;

protected:
    void Update() override {
        for (int i = 0; i < swap; ++i) {
            pool[size_t(2 * i + (odd ? 1 : 0))]->SetActive(false);
            pool[size_t(2 * i + (odd ? 0 : 1))]->SetActive(true);
        }
        odd = !odd;
    }
};

void BM_SwapPooledObjectsMidFrame(benchmark::State& state) {
    Runtime runtime;
    const int swap = static_cast<int>(state.range(0));
    // 2,000 components stay in play all along (heroes, areas, the rest of the packs).
    for (int i = 0; i < 250; ++i) AddEnemyLikeComponents(GameObject::Create("still"));
    auto& swapper = GameObject::Create("loader").AddComponent<PoolSwapper>();
    swapper.swap = swap;
    for (int i = 0; i < 2 * swap; ++i) {
        auto& go = GameObject::Create("pooled");
        AddEnemyLikeComponents(go);
        go.SetActive(i % 2 == 0);
        swapper.pool.push_back(&go);
    }
    runtime.StepFrames(2);
    for (auto _ : state) runtime.Step();
    state.SetLabel("one frame, " + std::to_string(swap) + " objects of 8 components out, as many in");
}
BENCHMARK(BM_SwapPooledObjectsMidFrame)->Arg(0)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond);

} // namespace
