// Frame time of the game-sized test scene (500 primitives, 200 particles) drawn by the software
// renderer off screen at the window's 540x960, next to the same frame headless, and with 2000 more
// primitives behind the camera to show that culled objects cost next to nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"

namespace {

void RunScene(benchmark::State& state, bool gpu, int offscreen) {
    engine::Window window;
    if (gpu) {
        std::string error;
        if (!window.OpenOffscreen(540, 960, error)) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
    } else {
        engine::Screen::SetSize(540, 960);
    }
    {
        engine::Runtime runtime;
        if (gpu) engine::RenderSystem::Get().AttachWindow(&window);
        engine::RenderTestSceneOptions options;
        options.primitives = 500;
        options.particles = 200;
        options.offscreenPrimitives = offscreen;
        engine::RenderTestScene::Build(options);
        runtime.StepFrames(150);  // effects reach their steady count
        for (auto _ : state) runtime.Step(1.0f / 60.0f);
        const engine::RenderStats& stats = engine::RenderSystem::Get().LastStats();
        state.counters["visible"] = stats.visible;
        state.counters["culled"] = stats.culled;
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["particles"] = stats.particles;
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
}

void BM_TestSceneFrameSoftwareGL(benchmark::State& state) { RunScene(state, true, 0); }
void BM_TestSceneFrameSoftwareGLWith2000Culled(benchmark::State& state) { RunScene(state, true, 2000); }
void BM_TestSceneFrameHeadless(benchmark::State& state) { RunScene(state, false, 0); }
void BM_TestSceneFrameHeadlessWith2000Culled(benchmark::State& state) { RunScene(state, false, 2000); }

}  // namespace

BENCHMARK(BM_TestSceneFrameSoftwareGL)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TestSceneFrameSoftwareGLWith2000Culled)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TestSceneFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestSceneFrameHeadlessWith2000Culled)->Unit(benchmark::kMillisecond);
