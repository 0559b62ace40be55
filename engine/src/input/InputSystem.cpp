/*
 * Turns queued pointer events, script steps and wheel turns into one consistent set of fingers,
 * button flags and touches per frame. EarlyUpdate fixes the order: BeginFrame clears the last
 * frame's changes, script steps join the queue, Apply consumes events, QueuePinch drives two
 * simulated fingers, and BuildTouches publishes the list. Apply returns false when an event would
 * hide a change already made this frame; that event and those behind it stay queued, so a press
 * and release that arrive together show in two successive frames.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Scripted fingers other than 0 use source ids far from any device's.
constexpr int64_t ScriptSourceBase = INT64_MIN / 2;
// The gap between the two simulated fingers when they land, so each starts 100 from the centre.
constexpr float PinchStartDistance = 200.0f;
}  // namespace

InputSystem& InputSystem::Get() { return Runtime::Current().GetSystem<InputSystem>(); }

void InputSystem::PlayScript(InputScript script) {
    _script = std::move(script);
    _scriptNext = 0;
    _scriptFrame = 0;
    _scriptPlaying = true;
    _scriptPlayed = true;
}

void InputSystem::EarlyUpdate() {
    BeginFrame();
    QueueScriptSteps();
    while (!_queue.empty()) {
        if (!Apply(_queue.front())) break;
        _queue.pop_front();
    }
    // Runs after the queue so that it sees this frame's wheel turns and any cancel.
    QueuePinch();
    BuildTouches();
}

void InputSystem::BeginFrame() {
    // Ended fingers are kept until now so that their last phase was visible for one frame. Their
    // ids count as used until this point.
    std::erase_if(_fingers, [](const Finger& f) { return f.ended || f.canceled; });
    for (Finger& f : _fingers) {
        f.began = false;
        f.changed = false;
        // The starting point from which BuildTouches measures this frame's movement.
        f.framePosition = f.position;
    }
    for (int b = 0; b < 3; ++b) _mouseDown[b] = _mouseUp[b] = _mouseChanged[b] = false;
    _scroll = Vector2::Zero();
}

void InputSystem::QueueScriptSteps() {
    if (!_scriptPlaying) return;
    const auto& steps = _script.Steps();
    // Frames count calls since PlayScript, starting at 0. With steps at frames 0, 0 and 5, the
    // first call queues two and the sixth queues the last.
    while (_scriptNext < steps.size() && steps[_scriptNext].frame <= _scriptFrame) {
        const ScriptedPointerStep& s = steps[_scriptNext++];
        PointerEvent e;
        e.position = Vector2(s.x, s.y);
        if (s.finger == 0) {
            e.type = s.action == ScriptedPointerAction::Down ? PointerEvent::Type::MouseDown
                     : s.action == ScriptedPointerAction::Up ? PointerEvent::Type::MouseUp
                                                             : PointerEvent::Type::MouseMove;
        } else {
            e.type = s.action == ScriptedPointerAction::Down ? PointerEvent::Type::TouchDown
                     : s.action == ScriptedPointerAction::Up ? PointerEvent::Type::TouchUp
                                                             : PointerEvent::Type::TouchMove;
            e.sourceId = ScriptSourceBase + s.finger;
            // Asks for the finger number written in the script instead of the lowest free id.
            e.wantedFingerId = s.finger;
        }
        _queue.push_back(e);
    }
    ++_scriptFrame;
    // Playing ends once the last step is queued, though Apply may still hold events back for later
    // frames.
    if (_scriptNext >= steps.size()) _scriptPlaying = false;
}

// Skips fingers that have ended or been cancelled, so a new press from the same source starts a
// new finger.
InputSystem::Finger* InputSystem::FindFinger(Source source, int64_t sourceId) {
    for (Finger& f : _fingers)
        if (f.source == source && f.sourceId == sourceId && !f.ended && !f.canceled) return &f;
    return nullptr;
}

InputSystem::Finger* InputSystem::FindFingerById(int id) {
    for (Finger& f : _fingers)
        if (f.id == id) return &f;
    return nullptr;
}

// Returns -1 only if a wanted id is taken. With no wish, it counts up from lowest: if 1 and 2 are
// in use and lowest is 1, the result is 3.
int InputSystem::FreeFingerId(int wanted, int lowest) const {
    auto used = [this](int id) {
        return std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
    };
    if (wanted >= 0) return used(wanted) ? -1 : wanted;
    int id = lowest;
    while (used(id)) ++id;
    return id;
}

bool InputSystem::Apply(const PointerEvent& e) {
    const double now = Time::UnscaledTime();
    auto press = [&](Source source, int64_t sourceId, int wanted, int lowest) -> bool {
        if (FindFinger(source, sourceId) != nullptr) return true;  // already down: a repeated press
        int id = FreeFingerId(wanted, lowest);
        if (id < 0) {
            Finger* holder = FindFingerById(wanted);
            if (holder != nullptr && holder->changed) return false;  // it lifts this frame: next frame
            Log::Warning("Input: finger " + std::to_string(wanted) + " is already down; press ignored");
            return true;
        }
        Finger f;
        f.id = id;
        f.source = source;
        f.sourceId = sourceId;
        f.position = f.framePosition = e.position;
        f.began = f.changed = true;
        f.lastChange = now;
        f.order = ++_fingerOrder;
        _fingers.push_back(f);
        return true;
    };
    auto release = [&](Source source, int64_t sourceId, bool cancel) -> bool {
        Finger* f = FindFinger(source, sourceId);
        if (f == nullptr) return true;
        if (f->changed) return false;  // pressed this frame: the release shows next frame
        // The release position counts as movement, so an Ended touch can still carry a delta.
        if (f->position != e.position) f->lastChange = now;
        f->position = e.position;
        (cancel ? f->canceled : f->ended) = true;
        f->changed = true;
        return true;
    };
    // Moves never wait: several in one frame collapse into the last position. With no finger down,
    // such as a hovering mouse, nothing moves.
    auto move = [&](Finger* f) {
        if (f == nullptr) return;
        if (f->position != e.position) f->lastChange = now;
        f->position = e.position;
    };

    switch (e.type) {
    case PointerEvent::Type::MouseDown: {
        if (!Valid(e.button)) return true;
        // Comes before the position update, so an event that has to wait leaves no trace and can
        // be applied in full next frame.
        if (_mouseChanged[e.button]) return false;
        _mousePosition = e.position;
        if (_mouseHeld[e.button]) return true;
        // Button 0 also acts as a finger, so the mouse appears among the touches; the other
        // buttons only set flags.
        if (e.button == 0 && !press(Source::Mouse, 0, -1, 0)) return false;
        _mouseDown[e.button] = _mouseHeld[e.button] = _mouseChanged[e.button] = true;
        return true;
    }
    case PointerEvent::Type::MouseUp: {
        if (!Valid(e.button)) return true;
        if (_mouseChanged[e.button]) return false;
        _mousePosition = e.position;
        if (!_mouseHeld[e.button]) return true;
        if (e.button == 0 && !release(Source::Mouse, 0, false)) return false;
        _mouseUp[e.button] = _mouseChanged[e.button] = true;
        _mouseHeld[e.button] = false;
        return true;
    }
    case PointerEvent::Type::MouseMove:
        _mousePosition = e.position;
        move(FindFinger(Source::Mouse, 0));
        return true;
    case PointerEvent::Type::Wheel:
        _scroll += e.wheel;
        if (e.wheel.y != 0.0f) {
            // Turns add up until QueuePinch uses them. One notch up and one down in the same frame
            // cancel out and start no pinch.
            _pinchPending += e.wheel.y;
            _pinchLastWheel = now;
        }
        return true;
    case PointerEvent::Type::TouchDown:
        return press(Source::Touch, e.sourceId, e.wantedFingerId, 0);
    case PointerEvent::Type::TouchMove:
        move(FindFinger(Source::Touch, e.sourceId));
        return true;
    case PointerEvent::Type::TouchUp:
        return release(Source::Touch, e.sourceId, false);
    case PointerEvent::Type::TouchCancel:
        return release(Source::Touch, e.sourceId, true);
    case PointerEvent::Type::CancelAll: {
        // Focus lost: every finger is cancelled where it is and every held button lifts.
        for (const Finger& f : _fingers)
            if (f.changed && !f.ended && !f.canceled) return false;
        for (int b = 0; b < 3; ++b)
            if (_mouseChanged[b]) return false;
        for (Finger& f : _fingers)
            if (!f.ended && !f.canceled) {
                // Uses the position the finger already has, since this event brings no position
                // for it.
                f.canceled = true;
                f.changed = true;
            }
        for (int b = 0; b < 3; ++b)
            if (_mouseHeld[b]) {
                _mouseHeld[b] = false;
                _mouseUp[b] = _mouseChanged[b] = true;
            }
        _pinchActive = false;
        _pinchPending = 0.0f;
        return true;
    }
    }
    return true;
}

void InputSystem::QueuePinch() {
    const double now = Time::UnscaledTime();
    Finger* a = FindFinger(Source::Pinch, 0);
    Finger* b = FindFinger(Source::Pinch, 1);
    if (_pinchActive && (a == nullptr || b == nullptr)) _pinchActive = false;
    if (!_pinchActive) {
        if (_pinchPending == 0.0f) return;
        // Two fingers land around the pointer; the pending notches spread them from the next frame.
        _pinchCentre = _mousePosition;
        _pinchDistance = PinchStartDistance;
        for (int i = 0; i < 2; ++i) {
            Finger f;
            // Ids start at 1, leaving 0 to the mouse or a first touch. The first finger is already
            // in the list on the second pass, so the two normally get 1 and 2.
            f.id = FreeFingerId(-1, 1);
            f.source = Source::Pinch;
            f.sourceId = i;
            f.position = f.framePosition = _pinchCentre + Vector2(i == 0 ? -0.5f : 0.5f, 0.0f) * _pinchDistance;
            f.began = f.changed = true;
            f.lastChange = now;
            f.order = ++_fingerOrder;
            _fingers.push_back(f);
        }
        _pinchActive = true;
        // The pending turns are kept, so the fingers are first seen as Began and move in the
        // following frame.
        return;
    }
    if (a->began || b->began) return;
    if (_pinchPending != 0.0f) {
        // Each notch scales the gap by 1.1: from 200, one notch up gives 220 and two give 242,
        // while one down gives about 182. The bounds keep the fingers from meeting or flying
        // apart.
        _pinchDistance = std::clamp(_pinchDistance * std::pow(1.1f, _pinchPending), 20.0f, 4000.0f);
        _pinchPending = 0.0f;
        a->position = _pinchCentre + Vector2(-0.5f, 0.0f) * _pinchDistance;
        b->position = _pinchCentre + Vector2(0.5f, 0.0f) * _pinchDistance;
        a->lastChange = b->lastChange = now;
    } else if (now - _pinchLastWheel >= PinchReleaseSeconds) {
        // The fingers lift once the wheel has rested for PinchReleaseSeconds, so a series of turns
        // makes one long pinch.
        a->ended = b->ended = true;
        a->changed = b->changed = true;
        _pinchActive = false;
    }
}

void InputSystem::BuildTouches() {
    const double now = Time::UnscaledTime();
    // Oldest press first, so a new finger joins at the end and does not shift the index of those
    // already down.
    std::sort(_fingers.begin(), _fingers.end(), [](const Finger& x, const Finger& y) { return x.order < y.order; });
    _touches.clear();
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A new finger reports no movement, even if moves followed its press in the same frame;
        // its position is still the latest one.
        t.deltaPosition = f.began ? Vector2::Zero() : f.position - f.framePosition;
        t.deltaTime = static_cast<float>(now - f.lastChange);
        // The order of the tests matters: a finger that moved and lifted in one frame is Ended,
        // not Moved.
        if (f.canceled) t.phase = TouchPhase::Canceled;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else if (f.began) t.phase = TouchPhase::Began;
        else if (f.position != f.framePosition) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        _touches.push_back(t);
    }
}

} // namespace engine
