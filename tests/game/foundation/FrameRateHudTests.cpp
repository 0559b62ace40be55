#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugPanel.h"
#include "foundation/FrameRateHud.h"

TEST(FrameRateHud, FormatsFramesPerSecondAndTheAverageFrameTime) {
    struct Case {
        int frames;
        double seconds;
        const char* line;
    } cases[] = {{30, 0.5, "60 FPS 16.7 ms"}, {59, 0.5015, "118 FPS 8.5 ms"}, {1, 0.25, "4 FPS 250.0 ms"},
                 {0, 0.5, "-- FPS"},          {10, 0.0, "-- FPS"},          {10, -1.0, "-- FPS"}};
    for (const Case& c : cases) EXPECT_EQ(FrameRateHud::Format(c.frames, c.seconds), c.line) << c.frames << " " << c.seconds;
}

TEST(FrameRateHud, ReadsRealTimeSoAPausedGameStillShowsItsFrameRate) {
    engine::Runtime runtime;
    FrameRateHud& hud = FrameRateHud::Create();
    engine::Time::SetTimeScale(0.0f);
    // Frame times that add up exactly in binary, so the half-second boundary is hit on a known frame.
    runtime.Step(1.0f / 32.0f);
    EXPECT_EQ(hud.Line(), "32 FPS 31.2 ms");  // the first frame gives a reading at once
    for (int i = 0; i < 8; ++i) runtime.Step(1.0f / 32.0f);
    for (int i = 0; i < 15; ++i) runtime.Step(1.0f / 64.0f);
    EXPECT_EQ(hud.Line(), "32 FPS 31.2 ms");  // 23 frames, 0.484 s since that reading
    runtime.Step(1.0f / 64.0f);
    EXPECT_EQ(hud.Line(), "48 FPS 20.8 ms");  // 24 frames in 0.5 s
    engine::Time::SetTimeScale(1.0f);
}

TEST(FrameRateHud, TheReadingIsALineOfTheDebugPanelAndLeavesWithTheHud) {
    engine::Runtime runtime;
    FrameRateHud& hud = FrameRateHud::Create();
    runtime.Step(1.0f / 50.0f);
    EXPECT_EQ(engine::DebugPanel::Get().GetLabel(FrameRateHud::DebugLabel), "50 FPS 20.0 ms");
    engine::GameObject::Destroy(&hud.GetGameObject());
    runtime.Step(1.0f / 50.0f);
    EXPECT_EQ(engine::DebugPanel::Get().Find(FrameRateHud::DebugLabel), nullptr);
}
