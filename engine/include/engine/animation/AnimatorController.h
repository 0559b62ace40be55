#pragma once
// An animation controller: the state machine an Animator plays, loaded from a content file
// (content/anim/<name>.json). There are no authored clips: a state is a clip length, a loop flag, a
// speed and timed events, which is all the game reads of its animations. Controllers are immutable
// once loaded and shared by every animator that plays them.
//
// File format (every field is checked at load; unknown fields are errors, so typos are caught):
// {
//   "unscaledTime": false,                 // optional: animators of this controller ignore the time scale
//   "parameters": [                        // optional
//     {"name": "MovementSpeed", "type": "float", "default": 0},   // float | int | bool | trigger
//     {"name": "Die", "type": "trigger"}                          // triggers have no default
//   ],
//   "layers": [{                           // at least one; each is its own state machine
//     "name": "Base",
//     "defaultState": "Idle",              // optional: the first state
//     "states": [{
//       "name": "Attack", "length": 0.8,   // length in seconds [Limit: > 0]
//       "loop": false, "speed": 1,         // optional; speed [Limit: >= 0]
//       "speedParameter": "AttackSpeed",   // optional float parameter multiplying the speed
//       "events": [{"time": 0.3, "function": "OnAttackStarted"},
//                  {"time": 0.9, "function": "OnAttackCompleted", "fireOnExit": true,
//                   "string": "", "float": 0, "int": 0}]
//     }],
//     "transitions": [{
//       "from": "Attack", "to": "Idle",    // "from": "*" is any state
//       "exitTime": 1.0,                   // optional: not before this normalised time
//       "offset": 0,                       // optional: normalised time to start the target at
//       "canTransitionToSelf": false,      // any-state transitions only
//       "conditions": [{"parameter": "IsMoving", "mode": "ifNot"}]
//     }]
//   }]
// }
// Condition modes: bool "if" / "ifNot"; trigger "if"; float "greater" / "less" with "value"; int
// "greater" / "less" / "equals" / "notEqual" with an integer "value". A transition needs
// conditions or an exit time. A trigger is consumed when a transition that tests it is taken.
//
// Playing rules (Animator advances each layer once per frame):
//   - Transitions are checked in order, any-state ones first, and taken at once when their
//     conditions hold. With an exit time a transition waits for it: a non-looping state may leave
//     any time from then on; a looping one only as it passes that point of a cycle (0..1).
//     A transition reached inside a frame is taken at that exact moment; the rest of the frame's
//     time plays in the new state. There is no blending: nothing is posed.
//   - Events fire as the state's time passes them, once per cycle for looping states and once for
//     a non-looping clip (whose time runs on past 1). An event at the very time a state is
//     entered fires too. Several in one frame fire in time order.
//   - Leaving a state: events of the clip being left that fall before the moment it is left always
//     fire, before the state changes; events marked fireOnExit that were not reached in the
//     current pass fire as it is left, so a closing event (an attack's end) is never lost to an
//     interruption.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  ///< index into the controller's parameters
    AnimatorParameterType type = AnimatorParameterType::Float;  ///< that parameter's type, kept beside it
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;  ///< state index, or AnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;  ///< [Limit: >= 0; 0..1 from a looping state] normalised time
    float offset = 0.0f;    ///< [Limit: 0..1] where the target state starts
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    float length = 1.0f;  ///< [Units: s] [Limit: > 0] clip length at speed 1
    bool loop = false;
    float speed = 1.0f;         ///< [Limit: >= 0]
    int speedParameter = -1;    ///< float parameter index multiplying the speed, or -1
    std::vector<AnimationEvent> events;  ///< sorted by time
    std::vector<int> transitions;        ///< indices into the layer's transitions, in file order
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  ///< indices into transitions, in file order
};

class AnimatorController {
public:
    struct LoadResult {
        std::shared_ptr<const AnimatorController> controller;  ///< null when there were errors
        std::vector<std::string> errors;  ///< "<file>: <field>: <problem>", one per fault
        bool Ok() const { return controller != nullptr; }
    };

    /// Loads and checks content/<relativePath> (e.g. "anim/hero.json"). Each error is also logged.
    /// Paths that leave the content folder are refused.
    static LoadResult Load(const std::string& relativePath);
    /// Checks and builds a controller from JSON text; `sourceName` names it in errors.
    static LoadResult Parse(std::string_view jsonText, const std::string& sourceName);

    const std::string& SourceName() const { return _sourceName; }
    bool UnscaledTime() const { return _unscaledTime; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    /// Index of the parameter with this name hash, or -1.
    int FindParameter(int hash) const;
    /// Whether a transition's condition reads the parameter (index from FindParameter): setting one that none
    /// reads cannot make a transition due.
    bool ParameterInConditions(int index) const {
        return index >= 0 && static_cast<size_t>(index) < _inConditions.size() && _inConditions[static_cast<size_t>(index)] != 0;
    }
    /// Whether some state's speed is multiplied by the parameter.
    bool ParameterSetsSpeed(int index) const {
        return index >= 0 && static_cast<size_t>(index) < _inSpeeds.size() && _inSpeeds[static_cast<size_t>(index)] != 0;
    }
    /// Index of the state with this name hash on a layer, or -1.
    int FindState(int layer, int hash) const;
    /// The most fireOnExit events of any one state (sizes the animators' queues).
    int MaxExitEventsPerState() const { return _maxExitEvents; }

private:
    friend class AnimatorControllerLoader;
    std::string _sourceName;
    bool _unscaledTime = false;
    std::vector<AnimatorParameter> _parameters;
    std::vector<int> _parameterHashes;  // the parameters' hashes side by side: lookups read one line
    std::vector<unsigned char> _inConditions;  // per parameter: read by some transition's condition
    std::vector<unsigned char> _inSpeeds;      // per parameter: multiplies some state's speed
    std::vector<AnimatorLayer> _layers;
    int _maxExitEvents = 0;
};

} // namespace engine
