/*
 * Runs an immediate-mode callback once per Runtime step and checks how its button reports a press,
 * either from a click requested by text or from pointer events queued in the input system. Results
 * show up only after a Step, since that is when the callback runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

TEST(ImmediateGui, ButtonsAnswerClicksByTextAndPointerPressesInside) {
    Runtime runtime;
    int accepted = 0, passes = 0;
    ImmediateGui& gui = ImmediateGui::Get();
    int id = gui.Add([&](ImmediateGui& g) {
        ++passes;
        g.Box(Rect(0, 0, 400, 300), Color(0, 0, 0, 0.8f));
        g.Label(Rect(20, 240, 360, 40), "Your privacy", 24);
        if (g.Button(Rect(20, 20, 160, 60), "Accept", 20)) ++accepted;
    });
    runtime.Step();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(accepted, 0);
    ASSERT_EQ(gui.LastPass().size(), 3u);
    // Elements are listed in call order: box 0, label 1, button 2.
    EXPECT_EQ(gui.LastPass()[2].text, "Accept");

    gui.Click("Accept");
    runtime.Step();
    EXPECT_EQ(accepted, 1);
    runtime.Step();
    EXPECT_EQ(accepted, 1);  // a click presses once

    PointerEvent outside;
    outside.type = PointerEvent::Type::MouseDown;
    // The button spans x 20 to 180 and y 20 to 80, so x = 300 misses it although y = 50 fits.
    outside.position = {300, 50};
    InputSystem::Get().Queue(outside);
    runtime.Step();
    EXPECT_EQ(accepted, 1);
    PointerEvent up = outside;
    up.type = PointerEvent::Type::MouseUp;
    // The first press is released before the second is queued, so the second counts as a new one.
    InputSystem::Get().Queue(up);
    PointerEvent inside = outside;
    inside.position = {100, 50};
    InputSystem::Get().Queue(inside);
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(accepted, 2);

    gui.Remove(id);
    runtime.Step();
    EXPECT_TRUE(gui.LastPass().empty());
}

} // namespace
