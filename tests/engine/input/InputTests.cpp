/*
 * Checks the path from queued pointer events to the polled Input state, which changes only when
 * the Runtime steps. The fixture's helpers queue mouse, touch and wheel events, and the tests step
 * frame by frame, comparing touch phases, finger ids and mouse button edges. The script tests
 * first check how JSON input is refused, then play a valid script through the same queries. Phases
 * such as Began and Ended last one frame, so the number of steps between checks matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Only queues the event; nothing can be read from Input until the next Step. The source tells
    // one device touch from another and is not the finger id that Input reports.
    void Send(PointerEvent::Type type, float x, float y, int64_t source = 0) {
        PointerEvent e;
        e.type = type;
        e.position = {x, y};
        e.sourceId = source;
        InputSystem::Get().Queue(e);
    }
    void Wheel(float notches) {
        PointerEvent e;
        e.type = PointerEvent::Type::Wheel;
        e.wheel = {0, notches};
        InputSystem::Get().Queue(e);
    }
    Runtime runtime;
};

TEST_F(InputTest, MouseIsFingerZeroThroughEveryPhase) {
    Send(PointerEvent::Type::MouseDown, 100, 200);
    runtime.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    runtime.Step();
    // With no new event, a held touch turns from Began to Stationary, and the button stays held
    // without reporting a second down.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Send(PointerEvent::Type::MouseMove, 130, 160);
    runtime.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position: 130 - 100 = 30 and 160 - 200 = -40.
    EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(30, -40));
    EXPECT_TRUE(Input::MousePosition() == Vector3(130, 160, 0));

    Send(PointerEvent::Type::MouseUp, 130, 160);
    runtime.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // On the release frame the button already reads as not held, while its touch is still listed
    // once more as Ended.
    EXPECT_FALSE(Input::GetMouseButton(0));
    runtime.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);  // out of range reads as no touch
}

TEST_F(InputTest, ATapShorterThanAFrameIsSeenDownThenUp) {
    Send(PointerEvent::Type::MouseDown, 10, 10);
    Send(PointerEvent::Type::MouseUp, 10, 10);
    Send(PointerEvent::Type::TouchDown, 50, 50, 7);
    Send(PointerEvent::Type::TouchUp, 50, 50, 7);
    runtime.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::TouchCount(), 1);  // later events wait in order behind the deferred release
    runtime.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);  // finger 0 was still listed
    runtime.Step();
    // Finger 0 has left the list, so the touch from source 7, now lifted as well, moves from index
    // 1 to index 0.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    runtime.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchesTakeTheLowestFreeIdAndFocusLossCancelsThem) {
    Send(PointerEvent::Type::TouchDown, 1, 1, 100);
    Send(PointerEvent::Type::TouchDown, 2, 2, 200);
    runtime.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Send(PointerEvent::Type::TouchUp, 1, 1, 100);
    runtime.Step();
    // The first step reports the touch as Ended, the second drops it from the list; only then can
    // its id be given out again.
    runtime.Step();
    Send(PointerEvent::Type::TouchDown, 3, 3, 300);
    runtime.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The list is in order of arrival, not of id: the touch from source 200 stays at index 0 with
    // id 1, and the new one follows with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id comes back
    PointerEvent cancel;
    cancel.type = PointerEvent::Type::CancelAll;
    InputSystem::Get().Queue(cancel);
    runtime.Step();
    for (const Touch& t : Input::Touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    runtime.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheWheelPinchesWithFingersOneAndTwo) {
    Send(PointerEvent::Type::MouseMove, 300, 400);
    Wheel(2);
    runtime.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The pinch takes ids 1 and 2 and leaves 0 to the mouse, which has only moved and so adds no
    // touch of its own.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_TRUE(Input::MouseScrollDelta() == Vector2(0, 2));
    float start = (Input::GetTouch(1).position - Input::GetTouch(0).position).Magnitude();
    runtime.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    float spread = (Input::GetTouch(1).position - Input::GetTouch(0).position).Magnitude();
    EXPECT_GT(spread, start);  // wheel up: fingers apart (zoom in)
    // Four notches down outweigh the two up, so the fingers end closer together than the spread
    // measured above.
    Wheel(-4);
    runtime.Step();
    runtime.Step();
    EXPECT_LT((Input::GetTouch(1).position - Input::GetTouch(0).position).Magnitude(), spread);
    // No wheel event ends a pinch; it lifts by itself once the wheel has been quiet for the
    // release time. The extra 0.05 s leaves room for the frame that drops the touches.
    runtime.StepSeconds(InputSystem::PinchReleaseSeconds + 0.05f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputScript, RejectsMalformedScriptsWithTheEntryNamed) {
    struct Case {
        const char* text;
        // A part of the expected message, not all of it, so wording around it may change without
        // breaking the test.
        const char* error;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"{\"frame\": 1}", "array"},
        {"[3]", "entry 0: must be an object"},
        {R"([{"action":"down","x":1,"y":1}])", "entry 0: \"frame\""},
        {R"([{"frame":-1,"action":"down","x":1,"y":1}])", "entry 0: \"frame\" must be 0 or more"},
        {R"([{"frame":1.5,"action":"down","x":1,"y":1}])", "entry 0: \"frame\""},
        {R"([{"frame":0,"action":"tap","x":1,"y":1}])", "unknown action \"tap\""},
        {R"([{"frame":0,"action":"down","x":"1","y":1}])", "entry 0: \"x\""},
        {R"([{"frame":0,"action":"down","x":1}])", "entry 0: \"y\""},
        {R"([{"frame":0,"action":"down","x":1,"y":1,"finger":12}])", "\"finger\" must be"},
        {R"([{"frame":0,"action":"move","x":1,"y":1}])", "entry 0: finger 0 is not down"},
        {R"([{"frame":0,"action":"down","x":1,"y":1},{"frame":1,"action":"down","x":1,"y":1}])", "entry 1: finger 0 is already down"},
        {R"([{"frame":5,"action":"down","x":1,"y":1},{"frame":4,"action":"up","x":1,"y":1}])", "entry 1: frames must not decrease"},
    };
    for (const Case& c : cases) {
        // Script and error are made anew for each case, so a message left by an earlier case can't
        // satisfy this one.
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json", script, error));
    // A failed load must name the path, so that the user can tell which file was meant.
    EXPECT_NE(error.find("/nonexistent/script.json"), std::string::npos);
}

TEST(InputScript, PlaysThroughTheSamePathAsDeviceEvents) {
    const char* text = R"([
        {"frame": 0, "action": "down", "x": 100, "y": 200},
        {"frame": 2, "action": "move", "x": 150, "y": 200},
        {"frame": 2, "action": "down", "x": 400, "y": 400, "finger": 3},
        {"frame": 4, "action": "up", "x": 150, "y": 210},
        {"frame": 4, "action": "up", "x": 400, "y": 400, "finger": 3}
    ])";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
    EXPECT_EQ(script.LastFrame(), 4);

    Runtime runtime;
    InputSystem::Get().PlayScript(script);
    std::vector<std::string> seen;
    // Frames 0 to 4 hold the script's actions; the sixth step shows that the lifted touches are
    // gone.
    for (int frame = 0; frame < 6; ++frame) {
        runtime.Step();
        std::string line;
        // Each touch is written as id:phase@x, so "3:0@400" is finger 3 in phase 0 (Began) at x =
        // 400. The y value is left out, so the change to 210 on the last frame does not show.
        for (const Touch& t : Input::Touches())
            line += std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + "@" +
                    std::to_string(int(t.position.x)) + " ";
        // Only finger 0 drives the mouse button, which is why finger 3 going down on frame 2 adds
        // no "down" to that line.
        if (Input::GetMouseButtonDown(0)) line += "down ";
        if (Input::GetMouseButtonUp(0)) line += "up ";
        seen.push_back(line);
    }
    const std::vector<std::string> expected = {
        "0:0@100 down ",          // frame 0: finger 0 (the mouse) goes down
        "0:2@100 ",               // stays where it is
        "0:1@150 3:0@400 ",       // moves; finger 3 goes down with the id it asked for
        "0:2@150 3:2@400 ",       // a move holds until the next action
        "0:3@150 3:3@400 up ",    // both lift
        "",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(InputSystem::Get().ScriptFinished());
}

} // namespace
