// Frame cost of running tweens: 1,000 of them must cost at most 0.1 ms a frame. Also counts heap
// allocations made during the timed frames (the frame loop of the tween system makes none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

enum class Mix { Moves, Values, Spins, Paths, Mixed };

struct Scene {
    Runtime runtime;
    std::vector<float> values;

    Scene(int count, Mix mix) : values(static_cast<size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            Transform& t = GameObject::Create("mover").GetTransform();
            float f = static_cast<float>(i);
            int kind = mix == Mix::Mixed ? i % 4 : static_cast<int>(mix);
            switch (kind) {
                case 0: Tweens::Move(t, {f, 1, 0}, 1.0f + 0.001f * f).SetLoops(-1, LoopType::Yoyo); break;
                case 1: {
                    float* v = &values[static_cast<size_t>(i)];
                    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
                    break;
                }
                case 2:
                    Tweens::Rotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental);
                    break;
                default:
                    Tweens::Path(t, {{1, 0, 0}, {1, 0, 1}, {2, 1, 1}}, 1.5f, PathType::CatmullRom)
                        .SetLookAt(0.05f).SetLoops(-1, LoopType::Restart);
                    break;
            }
        }
        runtime.Step(1.0f / 60.0f);  // every tween has started
    }
};

void RunFrames(benchmark::State& state, Mix mix) {
    Scene scene(static_cast<int>(state.range(0)), mix);
    TweenSystem& system = scene.runtime.GetSystem<TweenSystem>();
    long before = g_allocations.load();
    for (auto _ : state) {
        scene.runtime.Step(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = static_cast<double>(system.ActiveCount());
}

// Whole frames of a scene whose only work is the tweens (world moves of 1,000 objects).
void BM_FrameWithTransformMoves(benchmark::State& state) { RunFrames(state, Mix::Moves); }
// Generic float tweens through a getter and a setter (the UI, material and audio shortcuts).
void BM_FrameWithValueTweens(benchmark::State& state) { RunFrames(state, Mix::Values); }
// Endless relative spins (incremental loops), and Catmull-Rom paths facing along the path.
void BM_FrameWithSpins(benchmark::State& state) { RunFrames(state, Mix::Spins); }
void BM_FrameWithPaths(benchmark::State& state) { RunFrames(state, Mix::Paths); }
// A quarter each: moves, values, spins, paths.
void BM_FrameWithMixedTweens(benchmark::State& state) { RunFrames(state, Mix::Mixed); }

// Making and finishing tweens (not per-frame work, for reference).
void BM_CreateAndCompleteMove(benchmark::State& state) {
    Runtime runtime;
    Transform& t = GameObject::Create("mover").GetTransform();
    for (auto _ : state) {
        Tween tw = Tweens::Move(t, {1, 2, 3}, 1.0f);
        tw.Complete();
    }
    runtime.Step(1.0f / 60.0f);
}

} // namespace

BENCHMARK(BM_FrameWithTransformMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithValueTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithSpins)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithPaths)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithMixedTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateAndCompleteMove)->Unit(benchmark::kNanosecond);
