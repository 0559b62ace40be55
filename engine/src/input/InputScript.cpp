/*
 * Reads a JSON array of pointer actions into the steps that InputSystem replays. Parse checks the
 * entries in order and tracks which fingers are down, so an accepted script has frames that never
 * go back and, for each finger, presses and releases that alternate. Load reads a file and passes
 * its text to Parse. Both return false with a message on failure and then leave out untouched.
 */
#include "engine/input/InputScript.h"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The index counts from 0, so "entry 2" is the third action. Returning false lets callers report
// and leave in one statement.
bool Fail(std::string& error, size_t index, const std::string& what) {
    error = "entry " + std::to_string(index) + ": " + what;
    return false;
}

} // namespace

bool InputScript::Parse(const std::string& text, InputScript& out, std::string& error) {
    using Json = nlohmann::ordered_json;
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_array()) {
        error = "the script must be a JSON array of actions";
        return false;
    }
    std::vector<ScriptedPointerStep> steps;
    std::array<bool, MaxFinger + 1> down{};
    long long lastFrame = 0;
    for (size_t i = 0; i < doc.size(); ++i) {
        const Json& item = doc[i];
        if (!item.is_object()) return Fail(error, i, "must be an object");
        ScriptedPointerStep s;
        auto frame = item.find("frame");
        if (frame == item.end() || !frame->is_number_integer()) return Fail(error, i, "\"frame\" must be a whole number");
        // Unsigned numbers are compared before any conversion to a signed type, so a huge one
        // cannot wrap. The signed branch is there to catch negative frames.
        if (frame->is_number_unsigned() ? frame->get<unsigned long long>() > 1000000000ULL
                                        : (frame->get<long long>() < 0 || frame->get<long long>() > 1000000000LL))
            return Fail(error, i, "\"frame\" must be 0 or more (at most 1000000000)");
        s.frame = frame->get<long long>();
        // Equal frames are allowed, so several actions can share one. Playback relies on this
        // order, as it moves a single cursor forward.
        if (s.frame < lastFrame) return Fail(error, i, "frames must not decrease");
        lastFrame = s.frame;

        auto action = item.find("action");
        if (action == item.end() || !action->is_string()) return Fail(error, i, "\"action\" must be \"down\", \"move\" or \"up\"");
        const std::string a = action->get<std::string>();
        if (a == "down") s.action = ScriptedPointerAction::Down;
        else if (a == "move") s.action = ScriptedPointerAction::Move;
        else if (a == "up") s.action = ScriptedPointerAction::Up;
        else return Fail(error, i, "unknown action \"" + a + "\" (use \"down\", \"move\" or \"up\")");

        for (const char* key : {"x", "y"}) {
            auto v = item.find(key);
            // Coordinates may be negative or lie off the screen; the limit is a million either
            // way.
            if (v == item.end() || !v->is_number() || !std::isfinite(v->get<double>()) ||
                std::fabs(v->get<double>()) > 1.0e6)
                return Fail(error, i, std::string("\"") + key + "\" must be a number of pixels");
            (key[0] == 'x' ? s.x : s.y) = static_cast<float>(v->get<double>());
        }
        if (auto f = item.find("finger"); f != item.end()) {
            if (!f->is_number_integer() || f->get<long long>() < 0 || f->get<long long>() > MaxFinger)
                return Fail(error, i, "\"finger\" must be a whole number from 0 to " + std::to_string(MaxFinger));
            s.finger = f->get<int>();
        }
        // A reference into down, so the updates below carry over to later entries. The finger
        // range check above keeps the index valid.
        bool& isDown = down[static_cast<size_t>(s.finger)];
        if (s.action == ScriptedPointerAction::Down && isDown)
            return Fail(error, i, "finger " + std::to_string(s.finger) + " is already down");
        if (s.action != ScriptedPointerAction::Down && !isDown)
            return Fail(error, i, "finger " + std::to_string(s.finger) + " is not down");
        if (s.action == ScriptedPointerAction::Down) isDown = true;
        if (s.action == ScriptedPointerAction::Up) isDown = false;
        steps.push_back(s);
    }
    // Assigned only after all entries have passed, so a bad script never replaces part of a good
    // one.
    out._steps = std::move(steps);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read input script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) {
        // Puts the path in front of the reason from Parse, as in "input script 'a.json': entry 0:
        // must be an object".
        error = "input script '" + path + "': " + error;
        return false;
    }
    return true;
}

} // namespace engine
