// The world's streaming on the shipped content: crossing into a new area (asynchronous rebuild of the
// nine areas' mesh while frames keep running), teleporting (synchronous rebuild) and the area maths.
#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "world/EnvironmentManager.h"
#include "world/WorldBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

using benchstats::ProcessCpuSeconds;
using benchstats::ThreadCpuSeconds;

struct ShippedWorld {
    ShippedWorld() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        manager = WorldBuilder::BuildFromContent();
        manager->midPointProvider = [this] { return midPoint; };
        manager->Initialize();
        midPoint = Centre(0, 0);
        manager->SetupNavigation(midPoint);
        manager->areaCheckTicker.frequency = 0.0f; // see a crossing on the frame it happens
        runtime.Step();
    }
    engine::Vector3 Centre(int x, int y) const { return manager->grid->AreaIndexToWorldPos({x, y}); }

    engine::Runtime runtime;
    EnvironmentManager* manager = nullptr;
    engine::Vector3 midPoint;
};

// One iteration: the squad steps over a border (east, then back west) and frames run at 60 per second
// until the new block's mesh is live and its areas are loaded. The time is that whole wait. The
// counters give the main thread's longest frame of each kind: the one that saw the crossing and
// started the build, the one that put the new mesh in place and ran the load pass, and the frames in
// between (the worker builds meanwhile); wall time, and the thread's CPU time (the "_cpu" ones), which
// leaves out the moments a busy machine hands the core to another program.
void BM_CrossIntoNewAreaAsync(benchmark::State& state) {
    ShippedWorld world;
    constexpr auto FramePeriod = std::chrono::microseconds(16667);
    double longestStart = 0.0, longestApply = 0.0, longestBetween = 0.0, frames = 0.0;
    double cpuStart = 0.0, cpuApply = 0.0, cpuBetween = 0.0;
    bool east = true;
    for (auto _ : state) {
        world.midPoint = world.Centre(east ? 1 : 0, 0);
        east = !east;
        Clock::time_point start = Clock::now();
        Clock::time_point nextFrame = start;
        for (int frame = 0;; ++frame) {
            std::this_thread::sleep_until(nextFrame);
            nextFrame += FramePeriod;
            Clock::time_point frameStart = Clock::now();
            double cpuFrameStart = ThreadCpuSeconds();
            world.runtime.Step(1.0f / 60.0f);
            double took = Seconds(Clock::now() - frameStart);
            double cpu = ThreadCpuSeconds() - cpuFrameStart;
            frames += 1.0;
            bool applied = !world.manager->navMeshBuilder->IsBusy();
            double& longest = frame == 0 ? longestStart : (applied ? longestApply : longestBetween);
            double& longestCpu = frame == 0 ? cpuStart : (applied ? cpuApply : cpuBetween);
            longest = std::max(longest, took);
            longestCpu = std::max(longestCpu, cpu);
            if (applied) break;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.counters["start_frame_ms"] = longestStart * 1e3;
    state.counters["apply_frame_ms"] = longestApply * 1e3;
    state.counters["other_frame_ms"] = longestBetween * 1e3;
    state.counters["start_frame_cpu_ms"] = cpuStart * 1e3;
    state.counters["apply_frame_cpu_ms"] = cpuApply * 1e3;
    state.counters["other_frame_cpu_ms"] = cpuBetween * 1e3;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetLabel("longest main-thread frames; time = until the new mesh is live");
}
BENCHMARK(BM_CrossIntoNewAreaAsync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

// The worker's build and the main thread's apply of one nine-area block, as the engine measures them,
// with the CPU time of the build's threads.
void BM_NineAreaBuildOnTheWorker(benchmark::State& state) {
    ShippedWorld world;
    auto& navigation = world.runtime.GetSystem<engine::NavigationSystem>();
    const DynamicNavMeshBuilder& builder = *world.manager->navMeshBuilder;
    double build = 0.0, buildCpu = 0.0, apply = 0.0, longestApply = 0.0;
    for (auto _ : state) {
        double cpu = ProcessCpuSeconds();
        auto operation = navigation.BuildAsync(builder.AllSources(), builder.BuildBounds(), builder.settings);
        navigation.CompletePendingBuilds();
        buildCpu += ProcessCpuSeconds() - cpu - operation->ApplySeconds();
        build += operation->BuildSeconds();
        apply += operation->ApplySeconds();
        longestApply = std::max(longestApply, operation->ApplySeconds());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / n * 1e3;
    state.counters["build_cpu_ms"] = buildCpu / n * 1e3;
    state.counters["threads"] = navigation.BuildThreads();
    state.counters["apply_ms"] = apply / n * 1e3;
    state.counters["longest_apply_ms"] = longestApply * 1e3;
    state.counters["sources"] = static_cast<double>(builder.AllSources().size());
    state.counters["tiles"] = navigation.TileCount();
}
BENCHMARK(BM_NineAreaBuildOnTheWorker)->Unit(benchmark::kMillisecond);

// The main thread's part of starting a walking rebuild: gathering the nine grounds' sources and
// handing a copy to the worker (the build itself is waited for outside the timing).
void BM_StartAsyncRebuild(benchmark::State& state) {
    ShippedWorld world;
    auto& navigation = world.runtime.GetSystem<engine::NavigationSystem>();
    DynamicNavMeshBuilder& builder = *world.manager->navMeshBuilder;
    const auto block = world.manager->CurrentAreas();
    for (auto _ : state) {
        builder.UpdatePieces(block, true, nullptr);
        state.PauseTiming();
        navigation.CompletePendingBuilds();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartAsyncRebuild)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A teleport between two far areas: synchronous rebuild and load pass on the main thread.
void BM_TeleportSyncRebuild(benchmark::State& state) {
    ShippedWorld world;
    bool far = true;
    for (auto _ : state) {
        world.midPoint = far ? world.Centre(-3, 3) : world.Centre(2, -2);
        far = !far;
        world.manager->ForceSetUpNewAreas();
    }
    state.SetLabel("start-up and teleports");
}
BENCHMARK(BM_TeleportSyncRebuild)->Unit(benchmark::kMillisecond);

// A frame in which the squad's area is checked and has not changed.
void BM_AreaCheckFrameWithoutCrossing(benchmark::State& state) {
    ShippedWorld world;
    for (auto _ : state) world.runtime.Step(1.0f / 60.0f);
}
BENCHMARK(BM_AreaCheckFrameWithoutCrossing)->Unit(benchmark::kMicrosecond);

void BM_WorldPosToAreaIndex(benchmark::State& state) {
    ShippedWorld world;
    const HexagonGrid& grid = *world.manager->grid;
    float x = -80.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.WorldPosToAreaIndex({x, 0.0f, 0.37f * x}));
        x = x > 80.0f ? -80.0f : x + 0.731f;
    }
}
BENCHMARK(BM_WorldPosToAreaIndex);

} // namespace
