/*
 * Turns the JSON text of an animation controller into an AnimatorController, or into a list of
 * errors that each name the place in the file. A single Reader is handed through all the steps and
 * collects the errors, so one run reports as many problems as it can instead of stopping at the
 * first. The order matters: parameters come first, then the states of a layer, then its
 * transitions, because the later parts look up the earlier ones by name and store indexes. Only
 * when no error was recorded are the derived tables filled and the controller handed out.
 */
#include "animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/animation/Animator.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Field reading with errors named "<file>: <path>: <problem>".
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}

    void Error(const std::string& path, const std::string& problem) {
        _errors.push_back(_source + ": " + path + ": " + problem);
    }
    // Returned by mutable reference so that Parse can move the list into its result; the Reader is
    // not used for anything else after that.
    std::vector<std::string>& Errors() { return _errors; }

    /// Every key of `object` must be one of `known`.
    void OnlyKnown(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!ok) Error(Join(path, it.key()), "unknown field");
        }
    }

    // The field readers share one contract: true means `out` was written, false means it kept its
    // old value. False covers both an absent field and a wrong one, and only `required` makes
    // absence an error, so a caller that must tell the two apart has to check for the key itself.
    bool String(const Json& object, const std::string& path, const char* key, std::string& out, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(Join(path, key), "missing (a text is required)");
            return false;
        }
        if (!it->is_string()) {
            Error(Join(path, key), "must be a text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool Number(const Json& object, const std::string& path, const char* key, float& out, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(Join(path, key), "missing (a number is required)");
            return false;
        }
        if (!it->is_number()) {
            Error(Join(path, key), "must be a number");
            return false;
        }
        double d = it->get<double>();
        // Checked as a double, before narrowing, so a value such as 1e300 never reaches the float
        // cast. Magnitudes above 1e9 count as errors too; 1e9 itself passes.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            Error(Join(path, key), "must be a finite number");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Integer(const Json& object, const std::string& path, const char* key, int& out) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        // Read as 64 bits so that 3000000000 is seen as too large instead of being cut down to an
        // int. A value written as 3.0 is refused as well, because the JSON library holds it as a
        // floating-point number.
        if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int>::min() ||
            it->get<int64_t>() > std::numeric_limits<int>::max()) {
            Error(Join(path, key), "must be a whole number");
            return false;
        }
        out = static_cast<int>(it->get<int64_t>());
        return true;
    }

    bool Bool(const Json& object, const std::string& path, const char* key, bool& out) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) {
            Error(Join(path, key), "must be true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    /// The array under key (null when absent or, with an error, not an array).
    const Json* Array(const Json& object, const std::string& path, const char* key, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(Join(path, key), "missing (a list is required)");
            return nullptr;
        }
        if (!it->is_array()) {
            Error(Join(path, key), "must be a list");
            return nullptr;
        }
        // Points into the parsed tree, so it is valid only while the root value in Parse is alive
        // and unchanged.
        return &*it;
    }

    bool Object(const Json& value, const std::string& path) {
        if (value.is_object()) return true;
        Error(path, "must be an object");
        return false;
    }

    // An empty path stands for the root object, which keeps a leading dot out of messages.
    // Index("layers[0]", "states", 2) gives "layers[0].states[2]", and Index("", "layers", 0)
    // gives "layers[0]".
    static std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
    static std::string Index(const std::string& path, const char* key, size_t i) {
        return Join(path, key) + "[" + std::to_string(i) + "]";
    }

private:
    // A reference, not a copy: the string given to the constructor must outlive the Reader. In
    // Parse it is the caller's sourceName, which lasts for the whole call.
    const std::string& _source;
    std::vector<std::string> _errors;
};

bool ParseType(const std::string& text, AnimatorParameterType& out) {
    if (text == "float") out = AnimatorParameterType::Float;
    else if (text == "int") out = AnimatorParameterType::Int;
    else if (text == "bool") out = AnimatorParameterType::Bool;
    else if (text == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

// On an unknown text `out` is left alone, so the result must be checked before the mode is used.
bool ParseMode(const std::string& text, AnimatorConditionMode& out) {
    if (text == "if") out = AnimatorConditionMode::If;
    else if (text == "ifNot") out = AnimatorConditionMode::IfNot;
    else if (text == "greater") out = AnimatorConditionMode::Greater;
    else if (text == "less") out = AnimatorConditionMode::Less;
    else if (text == "equals") out = AnimatorConditionMode::Equals;
    else if (text == "notEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

// Decides which modes a parameter type accepts. A trigger can only be tested for being set, a
// float has no equality modes, and an int takes every mode except the two boolean ones. ModesFor
// words the same table for error messages, so the two must be changed together.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Bool: return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Float: return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

const char* ModesFor(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "\"if\" or \"ifNot\"";
        case AnimatorParameterType::Trigger: return "\"if\"";
        case AnimatorParameterType::Float: return "\"greater\" or \"less\"";
        case AnimatorParameterType::Int: return "\"greater\", \"less\", \"equals\" or \"notEqual\"";
    }
    return "";
}

// Fills the list whose positions become the parameter indexes in conditions and speedParameter, so
// it must be complete before any layer is read. An absent list is allowed and leaves it empty.
void ReadParameters(Reader& r, const Json& root, std::vector<AnimatorParameter>& out) {
    const Json* list = r.Array(root, "", "parameters", false);
    if (list == nullptr) return;
    std::unordered_map<int, std::string> byHash;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = Reader::Index("", "parameters", i);
        const Json& p = (*list)[i];
        if (!r.Object(p, path)) continue;
        r.OnlyKnown(p, path, {"name", "type", "default"});
        AnimatorParameter param;
        std::string type;
        bool ok = r.String(p, path, "name", param.name, true);
        if (ok && param.name.empty()) {
            r.Error(Reader::Join(path, "name"), "must not be empty");
            ok = false;
        }
        if (r.String(p, path, "type", type, true) && !ParseType(type, param.type)) {
            r.Error(Reader::Join(path, "type"), "must be \"float\", \"int\", \"bool\" or \"trigger\"");
            ok = false;
        }
        // The type decides which field the default goes into and how it is checked. A bad default
        // does not clear `ok`: the parameter is still added, so later references to its name cause
        // no further errors, while the recorded error already keeps the controller from being
        // returned.
        if (p.contains("default")) {
            switch (param.type) {
                case AnimatorParameterType::Float: r.Number(p, path, "default", param.defaultFloat, false); break;
                case AnimatorParameterType::Int: r.Integer(p, path, "default", param.defaultInt); break;
                case AnimatorParameterType::Bool: r.Bool(p, path, "default", param.defaultBool); break;
                case AnimatorParameterType::Trigger: r.Error(Reader::Join(path, "default"), "a trigger has no default"); break;
            }
        }
        if (!ok) continue;
        param.hash = Animator::StringToHash(param.name);
        // Lookups such as FindParameter compare hashes only and return the first match, so a
        // second entry with an equal hash could never be reached. emplace leaves an existing entry
        // in place, so `it->second` is the earlier name and tells a repeated name from a collision
        // between two different names.
        auto [it, inserted] = byHash.emplace(param.hash, param.name);
        if (!inserted) {
            r.Error(Reader::Join(path, "name"), it->second == param.name
                                                    ? "\"" + param.name + "\" is declared twice"
                                                    : "\"" + param.name + "\" has the same hash as \"" + it->second + "\"; rename one");
            continue;
        }
        out.push_back(std::move(param));
    }
}

// Adds the valid events of one state to `s` and sorts them by time. Broken entries are reported
// and left out, without marking the state itself as bad.
void ReadEvents(Reader& r, const Json& state, const std::string& path, AnimatorState& s) {
    const Json* list = r.Array(state, path, "events", false);
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string epath = Reader::Index(path, "events", i);
        const Json& e = (*list)[i];
        if (!r.Object(e, epath)) continue;
        r.OnlyKnown(e, epath, {"time", "function", "string", "float", "int", "fireOnExit"});
        AnimationEvent ev;
        bool ok = r.Number(e, epath, "time", ev.time, true);
        if (ok && (ev.time < 0.0f || ev.time > 1.0f)) {
            r.Error(Reader::Join(epath, "time"), "must be within 0..1 (a share of the clip)");
            ok = false;
        }
        if (r.String(e, epath, "function", ev.functionName, true) && ev.functionName.empty()) {
            r.Error(Reader::Join(epath, "function"), "must not be empty");
            // Reached when the function is absent or not a text. String has already reported that,
            // so the event is only dropped here.
            ok = false;
        } else if (ev.functionName.empty()) {
            ok = false;
        }
        r.String(e, epath, "string", ev.stringParameter, false);
        r.Number(e, epath, "float", ev.floatParameter, false);
        r.Integer(e, epath, "int", ev.intParameter);
        r.Bool(e, epath, "fireOnExit", ev.fireOnExit);
        if (!ok) continue;
        ev.functionHash = Animator::StringToHash(ev.functionName);
        s.events.push_back(std::move(ev));
    }
    // Puts events in time order whatever their order in the file. The sort is stable, so events at
    // the same time keep file order: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Compares names, not hashes, since the file refers to parameters by name. Duplicates were refused
// earlier, so there is at most one match.
int FindParam(const std::vector<AnimatorParameter>& params, const std::string& name) {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) return static_cast<int>(i);
    return -1;
}

int FindStateByName(const AnimatorLayer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Reads the states of one layer into layer.states, whose positions then serve as state indexes for
// the default state and the transitions. Hashes need to be unique only within the layer, so two
// layers may use the same state name.
void ReadStates(Reader& r, const Json& l, const std::string& path, const std::vector<AnimatorParameter>& params,
                AnimatorLayer& layer) {
    const Json* list = r.Array(l, path, "states", true);
    if (list == nullptr) return;
    if (list->empty()) r.Error(Reader::Join(path, "states"), "needs at least one state");
    std::unordered_map<int, std::string> byHash;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string spath = Reader::Index(path, "states", i);
        const Json& js = (*list)[i];
        if (!r.Object(js, spath)) continue;
        r.OnlyKnown(js, spath, {"name", "length", "loop", "speed", "speedParameter", "events"});
        AnimatorState s;
        bool ok = r.String(js, spath, "name", s.name, true);
        if (ok && s.name.empty()) {
            r.Error(Reader::Join(spath, "name"), "must not be empty");
            ok = false;
        }
        // Tested after narrowing to float, so a tiny positive length such as 1e-50, which becomes
        // 0, is refused too. A missing length is reported by Number but leaves `ok` set, so the
        // state stays findable and transitions naming it add no errors of their own.
        if (r.Number(js, spath, "length", s.length, true) && !(s.length > 0.0f)) {
            r.Error(Reader::Join(spath, "length"), "must be more than 0 seconds");
            ok = false;
        }
        r.Bool(js, spath, "loop", s.loop);
        if (r.Number(js, spath, "speed", s.speed, false) && s.speed < 0.0f) {
            r.Error(Reader::Join(spath, "speed"), "must not be negative");
            ok = false;
        }
        std::string speedParam;
        if (r.String(js, spath, "speedParameter", speedParam, false)) {
            // Kept as an index into params. The `< 0` test must come first, since it guards the
            // array access after it.
            s.speedParameter = FindParam(params, speedParam);
            if (s.speedParameter < 0 || params[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float) {
                r.Error(Reader::Join(spath, "speedParameter"), "\"" + speedParam + "\" is not a float parameter");
                ok = false;
            }
        }
        // Read even when the state is already known to be bad, so that errors in its events show
        // up in the same run.
        ReadEvents(r, js, spath, s);
        if (!ok) continue;
        s.hash = Animator::StringToHash(s.name);
        auto [it, inserted] = byHash.emplace(s.hash, s.name);
        if (!inserted) {
            r.Error(Reader::Join(spath, "name"), it->second == s.name
                                                     ? "state \"" + s.name + "\" is declared twice in this layer"
                                                     : "\"" + s.name + "\" has the same hash as \"" + it->second + "\"; rename one");
            continue;
        }
        layer.states.push_back(std::move(s));
    }
}

// Appends the conditions of one transition to `tr`. `ok` belongs to the caller and is only ever
// cleared here, never set, so earlier failures survive; any bad condition makes the caller drop
// the whole transition rather than keep it with fewer conditions.
void ReadConditions(Reader& r, const Json& t, const std::string& path, const std::vector<AnimatorParameter>& params,
                    AnimatorTransition& tr, bool& ok) {
    const Json* list = r.Array(t, path, "conditions", false);
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string cpath = Reader::Index(path, "conditions", i);
        const Json& jc = (*list)[i];
        if (!r.Object(jc, cpath)) {
            ok = false;
            continue;
        }
        r.OnlyKnown(jc, cpath, {"parameter", "mode", "value"});
        AnimatorCondition c;
        std::string name;
        std::string mode;
        if (!r.String(jc, cpath, "parameter", name, true)) {
            ok = false;
            continue;
        }
        c.parameter = FindParam(params, name);
        if (c.parameter < 0) {
            r.Error(Reader::Join(cpath, "parameter"), "no parameter \"" + name + "\"");
            ok = false;
            continue;
        }
        const AnimatorParameterType type = params[static_cast<size_t>(c.parameter)].type;
        // The type is stored beside the index, so a condition carries what is needed to interpret
        // its threshold.
        c.type = type;
        if (!r.String(jc, cpath, "mode", mode, true)) {
            ok = false;
            continue;
        }
        // ParseMode must run first because it fills c.mode for ModeFits. An unknown mode and a
        // known one that does not suit the type get the same message: "equals" on a float
        // parameter is answered with "greater" or "less".
        if (!ParseMode(mode, c.mode) || !ModeFits(type, c.mode)) {
            r.Error(Reader::Join(cpath, "mode"), "for parameter \"" + name + "\" must be " + ModesFor(type));
            ok = false;
            continue;
        }
        bool needsValue = c.mode != AnimatorConditionMode::If && c.mode != AnimatorConditionMode::IfNot;
        if (needsValue) {
            // Int parameters take whole numbers only, so 2.5 is an error here though a float
            // parameter accepts it. Both kinds then share the float threshold. The missing case is
            // handled separately because Integer stays silent about an absent field.
            if (type == AnimatorParameterType::Int) {
                int v = 0;
                if (!jc.contains("value")) {
                    r.Error(Reader::Join(cpath, "value"), "missing (a whole number is required)");
                    ok = false;
                } else if (!r.Integer(jc, cpath, "value", v)) {
                    ok = false;
                }
                c.threshold = static_cast<float>(v);
            } else if (!r.Number(jc, cpath, "value", c.threshold, true)) {
                ok = false;
            }
        } else if (jc.contains("value")) {
            r.Error(Reader::Join(cpath, "value"), "not used by mode \"" + mode + "\"");
            ok = false;
        }
        tr.conditions.push_back(c);
    }
}

// Reads the transitions of one layer and files each under its source state or under the any-state
// list. The layer's states must already be loaded, since "from" and "to" are turned into indexes
// here. The checks come in two stages: single fields first, then, once these are all good, the
// rules that combine several fields.
void ReadTransitions(Reader& r, const Json& l, const std::string& path, const std::vector<AnimatorParameter>& params,
                     AnimatorLayer& layer) {
    const Json* list = r.Array(l, path, "transitions", false);
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string tpath = Reader::Index(path, "transitions", i);
        const Json& jt = (*list)[i];
        if (!r.Object(jt, tpath)) continue;
        r.OnlyKnown(jt, tpath, {"from", "to", "conditions", "exitTime", "offset", "canTransitionToSelf"});
        AnimatorTransition tr;
        bool ok = true;
        std::string from;
        std::string to;
        if (r.String(jt, tpath, "from", from, true)) {
            // "*" means any state and is recognised by its text before any name lookup. The check
            // below tests the text again, so it does not depend on what value AnyState has.
            tr.from = from == "*" ? AnimatorTransition::AnyState : FindStateByName(layer, from);
            if (from != "*" && tr.from < 0) {
                r.Error(Reader::Join(tpath, "from"), "no state \"" + from + "\" in this layer");
                ok = false;
            }
        } else {
            ok = false;
        }
        if (r.String(jt, tpath, "to", to, true)) {
            tr.to = FindStateByName(layer, to);
            if (tr.to < 0) {
                r.Error(Reader::Join(tpath, "to"), "no state \"" + to + "\" in this layer");
                ok = false;
            }
        } else {
            ok = false;
        }
        // The return value doubles as the flag for having an exit time. Since false also covers a
        // field of the wrong type, the next line checks for the key to drop that case; otherwise
        // it would pass as a transition without an exit time.
        tr.hasExitTime = r.Number(jt, tpath, "exitTime", tr.exitTime, false);
        if (jt.contains("exitTime") && !tr.hasExitTime) ok = false;
        if (tr.hasExitTime && tr.exitTime < 0.0f) {
            r.Error(Reader::Join(tpath, "exitTime"), "must not be negative");
            ok = false;
        }
        if (r.Number(jt, tpath, "offset", tr.offset, false) && (tr.offset < 0.0f || tr.offset > 1.0f)) {
            r.Error(Reader::Join(tpath, "offset"), "must be within 0..1");
            ok = false;
        }
        r.Bool(jt, tpath, "canTransitionToSelf", tr.canTransitionToSelf);
        ReadConditions(r, jt, tpath, params, tr, ok);
        // Past this point `to` is a valid state index, and `from` is either AnyState or a valid
        // index, which the array accesses below rely on.
        if (!ok) continue;
        if (tr.from == AnimatorTransition::AnyState) {
            if (tr.hasExitTime) {
                r.Error(Reader::Join(tpath, "exitTime"), "an any-state transition has no exit time");
                continue;
            }
        } else {
            if (tr.canTransitionToSelf) {
                r.Error(Reader::Join(tpath, "canTransitionToSelf"), "only for any-state transitions (\"from\": \"*\")");
                continue;
            }
            const AnimatorState& source = layer.states[static_cast<size_t>(tr.from)];
            // For a looping state the exit time must lie within one pass: 1.0 is accepted, 1.5 is
            // not. A state that does not loop may have a larger value.
            if (tr.hasExitTime && source.loop && tr.exitTime > 1.0f) {
                r.Error(Reader::Join(tpath, "exitTime"), "must be within 0..1 for the looping state \"" + source.name + "\"");
                continue;
            }
        }
        // Any-state transitions with an exit time were turned away above, so for them this means
        // at least one condition is required.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            r.Error(tpath, "needs conditions or an exitTime (it would be taken every frame)");
            continue;
        }
        // Taken before the push, so it is the position the transition is about to get: with two
        // already stored, the third gets index 2. States and the any-state list hold these indexes
        // instead of copies, in file order, so layer.transitions must not be reordered or have
        // entries removed afterwards.
        int index = static_cast<int>(layer.transitions.size());
        if (tr.from == AnimatorTransition::AnyState) layer.anyStateTransitions.push_back(index);
        else layer.states[static_cast<size_t>(tr.from)].transitions.push_back(index);
        layer.transitions.push_back(std::move(tr));
    }
}

} // namespace

AnimatorController::LoadResult AnimatorControllerLoader::Parse(std::string_view jsonText, const std::string& sourceName) {
    AnimatorController::LoadResult result;
    Reader r(sourceName);
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // is tested next, instead of being thrown. The null argument is the unused parser callback.
    Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (root.is_discarded()) {
        r.Error("(file)", "is not valid JSON");
        result.errors = std::move(r.Errors());
        return result;
    }
    if (!root.is_object()) {
        r.Error("(file)", "must hold one object");
        result.errors = std::move(r.Errors());
        return result;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->_sourceName = sourceName;
    r.OnlyKnown(root, "", {"unscaledTime", "parameters", "layers"});
    r.Bool(root, "", "unscaledTime", controller->_unscaledTime);
    ReadParameters(r, root, controller->_parameters);

    const Json* layers = r.Array(root, "", "layers", true);
    // Array reports an absent list itself, so only a list that is present but empty needs its own
    // error.
    if (layers != nullptr && layers->empty()) r.Error("layers", "needs at least one layer");
    if (layers != nullptr) {
        for (size_t i = 0; i < layers->size(); ++i) {
            const std::string path = Reader::Index("", "layers", i);
            const Json& jl = (*layers)[i];
            if (!r.Object(jl, path)) continue;
            r.OnlyKnown(jl, path, {"name", "defaultState", "states", "transitions"});
            AnimatorLayer layer;
            // Names an unnamed layer by its position in the file, so the first one becomes
            // "Layer0". Names are not checked for duplicates between layers.
            if (!r.String(jl, path, "name", layer.name, false)) layer.name = "Layer" + std::to_string(i);
            ReadStates(r, jl, path, controller->_parameters, layer);
            std::string defaultState;
            if (r.String(jl, path, "defaultState", defaultState, false)) {
                // Must run after ReadStates, because the name is looked up among the loaded
                // states. On failure the index goes back to 0 so that no negative value is left in
                // the layer; the error still stops the controller from being returned.
                layer.defaultState = FindStateByName(layer, defaultState);
                if (layer.defaultState < 0) {
                    r.Error(Reader::Join(path, "defaultState"), "no state \"" + defaultState + "\" in this layer");
                    layer.defaultState = 0;
                }
            }
            ReadTransitions(r, jl, path, controller->_parameters, layer);
            for (const AnimatorState& s : layer.states) {
                int exits = static_cast<int>(std::count_if(s.events.begin(), s.events.end(),
                                                           [](const AnimationEvent& e) { return e.fireOnExit; }));
                // Keeps the largest number of fireOnExit events found in any single state of any
                // layer, not their sum: states with 1, 3 and 0 such events give 3.
                controller->_maxExitEvents = std::max(controller->_maxExitEvents, exits);
            }
            controller->_layers.push_back(std::move(layer));
        }
    }
    // One error anywhere means no controller at all. The tables below therefore work on complete
    // data, where no entry was skipped and every stored index is valid.
    if (!r.Errors().empty()) {
        result.errors = std::move(r.Errors());
        return result;
    }
    // One flag per parameter, at the same index as in _parameters: 1 if at least one condition in
    // any layer tests it, otherwise 0.
    controller->_inConditions.assign(controller->_parameters.size(), 0);
    // Filled in the order of _parameters, so the index that FindParameter finds in the hashes is
    // also the index of the parameter itself.
    for (const AnimatorParameter& p : controller->_parameters) controller->_parameterHashes.push_back(p.hash);
    for (const AnimatorLayer& l : controller->_layers)
        for (const AnimatorTransition& t : l.transitions)
            for (const AnimatorCondition& c : t.conditions) controller->_inConditions[static_cast<size_t>(c.parameter)] = 1;
    // The same kind of flag for parameters that set the speed of a state. States without a
    // speedParameter hold a negative index and are skipped.
    controller->_inSpeeds.assign(controller->_parameters.size(), 0);
    for (const AnimatorLayer& l : controller->_layers)
        for (const AnimatorState& state : l.states)
            if (state.speedParameter >= 0) controller->_inSpeeds[static_cast<size_t>(state.speedParameter)] = 1;
    result.controller = std::move(controller);
    return result;
}

} // namespace engine
