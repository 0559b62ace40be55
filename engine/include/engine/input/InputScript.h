#pragma once
// Scripted pointer input for tools and tests: a JSON array of timed actions
//   {"frame": N, "action": "down"|"move"|"up", "x": PX, "y": PY, "finger": 0}
// with "finger" optional (default 0). Frame 0 is the first frame after the script starts playing;
// positions are screen pixels from the bottom left; a finger stays where its last action put it
// until its next action. Finger 0 acts as the mouse with its left button (and so also as touch 0).
#include <string>
#include <vector>

namespace engine {

enum class ScriptedPointerAction { Down, Move, Up };

struct ScriptedPointerStep {
    long long frame = 0;
    ScriptedPointerAction action = ScriptedPointerAction::Down;
    float x = 0.0f;
    float y = 0.0f;
    int finger = 0;
};

class InputScript {
public:
    static constexpr int MaxFinger = 9;

    /// Parses and checks a script: an array of objects with a whole "frame" >= 0 that never
    /// decreases, a known "action", finite "x" and "y", an optional "finger" 0-9, and per finger a
    /// down before any move or up and no second down while it is down. On failure returns false with
    /// `error` naming the entry ("entry 3: ...").
    static bool Parse(const std::string& text, InputScript& out, std::string& error);
    /// Reads the file, then Parse; the error names the file.
    static bool Load(const std::string& path, InputScript& out, std::string& error);

    const std::vector<ScriptedPointerStep>& Steps() const { return _steps; }
    bool Empty() const { return _steps.empty(); }
    /// The frame of the last step (-1 when empty).
    long long LastFrame() const { return _steps.empty() ? -1 : _steps.back().frame; }

private:
    std::vector<ScriptedPointerStep> _steps;
};

} // namespace engine
