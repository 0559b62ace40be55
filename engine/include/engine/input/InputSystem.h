#pragma once
// Turns raw pointer events (from the window, a script or a test) into each frame's touches and mouse
// state, in EarlyUpdate before anything else runs. Events are applied in order; an event that would
// change a finger or button a second time in one frame (a tap shorter than a frame) waits for the
// next frame, so no press or release is ever lost.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct PointerEvent {
    enum class Type { MouseDown, MouseUp, MouseMove, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, CancelAll };
    Type type = Type::MouseMove;
    Vector2 position;  ///< screen pixels from the bottom left
    int button = 0;    ///< mouse events
    /// Touch events: the source's own id for the finger (the window's device finger id).
    int64_t sourceId = 0;
    /// Touch down: the finger id wanted (-1: the lowest free id).
    int wantedFingerId = -1;
    Vector2 wheel;  ///< wheel notches
};

class InputSystem : public EngineSystem {
public:
    static InputSystem& Get();
    int Order() const override { return -100; }
    void EarlyUpdate() override;

    /// Queues a raw event for the next frame.
    void Queue(const PointerEvent& event) { _queue.push_back(event); }
    /// Plays a script from the next frame on (replacing one that plays).
    void PlayScript(InputScript script);
    bool ScriptPlaying() const { return _scriptPlaying; }
    bool ScriptFinished() const { return _scriptPlayed && !_scriptPlaying; }

    const std::vector<Touch>& Touches() const { return _touches; }
    bool MouseDown(int button) const { return Valid(button) && _mouseDown[button]; }
    bool MouseHeld(int button) const { return Valid(button) && _mouseHeld[button]; }
    bool MouseUp(int button) const { return Valid(button) && _mouseUp[button]; }
    Vector2 MousePosition() const { return _mousePosition; }
    Vector2 ScrollDelta() const { return _scroll; }

    /// Seconds without wheel movement after which the wheel's pinch lifts its fingers.
    static constexpr float PinchReleaseSeconds = 0.25f;

private:
    enum class Source { Mouse, Touch, Pinch, Script };
    struct Finger {
        int id = 0;
        Source source = Source::Touch;
        int64_t sourceId = 0;
        Vector2 position;
        Vector2 framePosition;  // where it was when the frame started
        bool began = false;
        bool ended = false;
        bool canceled = false;
        bool changed = false;  // went down or up this frame
        double lastChange = 0.0;
        uint64_t order = 0;
    };
    static bool Valid(int button) { return button >= 0 && button < 3; }
    void BeginFrame();
    void QueueScriptSteps();
    void QueuePinch();
    /// False when the event must wait for the next frame.
    bool Apply(const PointerEvent& e);
    Finger* FindFinger(Source source, int64_t sourceId);
    Finger* FindFingerById(int id);
    int FreeFingerId(int wanted, int lowest) const;
    void BuildTouches();

    std::deque<PointerEvent> _queue;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    uint64_t _fingerOrder = 0;
    bool _mouseDown[3] = {false, false, false};
    bool _mouseHeld[3] = {false, false, false};
    bool _mouseUp[3] = {false, false, false};
    bool _mouseChanged[3] = {false, false, false};
    Vector2 _mousePosition;
    Vector2 _scroll;

    // The wheel's pinch.
    float _pinchPending = 0.0f;
    bool _pinchActive = false;
    float _pinchDistance = 0.0f;
    Vector2 _pinchCentre;
    double _pinchLastWheel = 0.0;

    InputScript _script;
    size_t _scriptNext = 0;
    long long _scriptFrame = 0;
    bool _scriptPlaying = false;
    bool _scriptPlayed = false;
};

} // namespace engine
