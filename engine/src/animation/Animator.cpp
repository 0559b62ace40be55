/*
 * Plays a controller's layers of states for one object: parameters steer transitions, time moves
 * each layer's current state, and animation events go to registered receivers. Advance runs the
 * layers in order; each takes the transitions already due, then plays its share of the frame in
 * stretches, cut wherever an exit time is crossed. Receivers are called in the middle of this and
 * may play, reset or disable the animator, so _revision is compared after deliveries and a changed
 * value ends the layer's frame. A layer with nothing left to test is marked settled. When IsQuiet
 * holds, AnimationSystem may stop calling Advance and later replay the missed frames through
 * PlayRestedFrame, so code that alters what plays calls LeaveRest before its change.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The kind forms the upper half of the key in FirstWarning, so one hash can be reported once for
// each kind.
enum WarningKind { NoParameter = 1, WrongType = 2, NoState = 3, NoReceiver = 4, NoController = 5 };

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// An id without a name can only be shown by its number, as in "no parameter with hash 123".
std::string Describe(AnimatorId id) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string out;
    if (id.name.empty()) {
        out.append("with hash ").append(std::to_string(id.hash));
    } else {
        out.append("'").append(id.name).append("'");
    }
    return out;
}

// CurrentStateName returns a reference, so its fallback has to outlive the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must come before the swap: the missed frames are replayed with the layers and states of the
    // controller that was playing then.
    LeaveRest();
    _controller = std::move(controller);
    if (_controller) {
        _unscaledTime = _controller->UnscaledTime();
        // Closing events queue here; sized once so that the frame loop does not allocate.
        _pendingExitEvents.reserve(static_cast<size_t>(_controller->MaxExitEventsPerState()) * 2 *
                                       _controller->Layers().size() + 4);
    }
    // Also drops the queued exit events, which point into the controller just replaced. With a
    // null controller the parameters and layers stay empty.
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    LeaveRest();
    // Tells an AdvanceLayer further up the call stack that its layer was rebuilt, so it stops
    // instead of going on with old positions. Speed and receivers are not reset.
    ++_revision;
    _pendingExitEvents.clear();
    _parameters.clear();
    _layers.clear();
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->Parameters()) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        _parameters.push_back(v);
    }
    for (const AnimatorLayer& layer : _controller->Layers()) {
        LayerState ls;
        ls.state = layer.defaultState;
        _layers.push_back(ls);
    }
}

// ---- Warnings ------------------------------------------------------------------------------------

bool Animator::FirstWarning(int kind, int hash) const {
    // The hash goes through uint32_t so that a negative one does not spread its sign over the
    // kind: kind 2 with hash -1 gives 0x00000002FFFFFFFF. The list outlives ResetToDefaults and
    // SetController, so a warning is not repeated after either.
    uint64_t key = (static_cast<uint64_t>(kind) << 32) | static_cast<uint32_t>(hash);
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return false;
    _warned.push_back(key);
    return true;
}

void Animator::Warn(const std::string& text) const {
    std::string where = _controller ? " (" + _controller->SourceName() + ")" : "";
    Log::Warning("Animator on '" + GetGameObject().Name() + "'" + where + ": " + text);
}

// ---- Parameters ----------------------------------------------------------------------------------

int Animator::ParameterIndex(AnimatorId parameter, AnimatorParameterType type, bool orTrigger) const {
    // Returns the index of a parameter of the wanted type, or -1 after a warning given once per
    // kind and hash. Setters then do nothing, and getters return 0 or false.
    if (!_controller) {
        if (FirstWarning(NoController, 0)) Warn("no controller set");
        return -1;
    }
    int index = _controller->FindParameter(parameter.hash);
    if (index < 0) {
        if (FirstWarning(NoParameter, parameter.hash)) Warn("no parameter " + Describe(parameter));
        return -1;
    }
    AnimatorParameterType actual = _controller->Parameters()[static_cast<size_t>(index)].type;
    // orTrigger lets GetBool read a trigger. Writes pass through Writable, which leaves it off, so
    // SetBool on a trigger is refused.
    if (actual != type && !(orTrigger && actual == AnimatorParameterType::Trigger)) {
        if (FirstWarning(WrongType, parameter.hash))
            Warn("parameter " + Describe(parameter) + " is a " + TypeName(actual) + ", not a " + TypeName(type));
        return -1;
    }
    return index;
}

Animator::ParameterValue* Animator::Writable(AnimatorId parameter, AnimatorParameterType type) {
    int i = ParameterIndex(parameter, type);
    return i < 0 ? nullptr : &_parameters[static_cast<size_t>(i)];
}

// Called before the write, with a reference to an element of _parameters, since the index is found
// by pointer distance. Raising _conditionWrites unsettles every layer at once, because settledAt
// then no longer matches; a speed parameter cannot make a transition due and leaves the count
// alone.
void Animator::Changing(const ParameterValue& value) {
    // A parameter that a condition or a state's speed reads changes what plays: a resting animator first
    // takes the frames it missed, with the value they had. A value set to what it already holds changes
    // nothing (setters return before this), so a settled layer stays settled.
    const int i = static_cast<int>(&value - _parameters.data());
    if (_controller->ParameterInConditions(i)) {
        LeaveRest();
        ++_conditionWrites;
    } else if (_controller->ParameterSetsSpeed(i)) {
        LeaveRest();
    }
}

void Animator::SetFloat(AnimatorId parameter, float value) {
    ParameterValue* v = Writable(parameter, AnimatorParameterType::Float);
    if (v == nullptr) return;
    // NaN and infinities are stored as 0, so they never reach a condition or a state's rate.
    const float stored = std::isfinite(value) ? value : 0.0f;
    // A value that nothing playing reads is only stored: a store does not wait for its cache line, a
    // comparison would (units set their walking speed every frame).
    const int i = static_cast<int>(v - _parameters.data());
    if (!_controller->ParameterInConditions(i) && !_controller->ParameterSetsSpeed(i)) {
        v->f = stored;
        return;
    }
    // Compared by bits, so 0.0 and -0.0 count as different values.
    if (std::bit_cast<uint32_t>(v->f) == std::bit_cast<uint32_t>(stored)) return;
    Changing(*v);
    v->f = stored;
}
void Animator::SetInt(AnimatorId parameter, int value) {
    ParameterValue* v = Writable(parameter, AnimatorParameterType::Int);
    if (v == nullptr || v->i == value) return;
    Changing(*v);
    v->i = value;
}
void Animator::SetBool(AnimatorId parameter, bool value) { SetFlag(parameter, AnimatorParameterType::Bool, value); }
void Animator::SetTrigger(AnimatorId parameter) { SetFlag(parameter, AnimatorParameterType::Trigger, true); }
void Animator::ResetTrigger(AnimatorId parameter) { SetFlag(parameter, AnimatorParameterType::Trigger, false); }

// Shared by bools and triggers. Setting a trigger that is still set returns early, so two
// SetTrigger calls before it is consumed count as one.
void Animator::SetFlag(AnimatorId parameter, AnimatorParameterType type, bool value) {
    ParameterValue* v = Writable(parameter, type);
    if (v == nullptr || v->b == value) return;
    Changing(*v);
    v->b = value;
}

float Animator::GetFloat(AnimatorId parameter) const {
    int i = ParameterIndex(parameter, AnimatorParameterType::Float);
    return i >= 0 ? _parameters[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInt(AnimatorId parameter) const {
    int i = ParameterIndex(parameter, AnimatorParameterType::Int);
    return i >= 0 ? _parameters[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(AnimatorId parameter) const {
    int i = ParameterIndex(parameter, AnimatorParameterType::Bool, true);
    return i >= 0 && _parameters[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(AnimatorId parameter) const {
    return _controller && _controller->FindParameter(parameter.hash) >= 0;
}

// ---- States --------------------------------------------------------------------------------------

void Animator::Play(AnimatorId stateId, int layer, float normalizedTime) {
    // Moves a layer to a state at once, without testing conditions. The events owed by the state
    // left are only queued here; they go out in the Advance under way or at the start of the next
    // one.
    if (!_controller) {
        if (FirstWarning(NoController, 0)) Warn("no controller set");
        return;
    }
    LeaveRest();
    int state = -1;
    // A negative layer means the first layer that has the state; layer is set to it for the code
    // below.
    if (layer < 0) {
        for (int l = 0; l < LayerCount() && state < 0; ++l) {
            state = _controller->FindState(l, stateId.hash);
            if (state >= 0) layer = l;
        }
    } else {
        state = _controller->FindState(layer, stateId.hash);
    }
    if (state < 0) {
        if (FirstWarning(NoState, stateId.hash))
            Warn("no state " + Describe(stateId) + (layer < 0 ? " on any layer" : " on layer " + std::to_string(layer)));
        return;
    }
    LayerState& ls = _layers[static_cast<size_t>(layer)];
    // Negative infinity means "do not restart": if the state is already playing, nothing changes.
    // If another state is playing, the time below becomes 0.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    if (keep && ls.state == state) return;
    // Has to run before ls.state and ls.time change, as it reads both to find what the old state
    // still owes.
    QueueExitEvents(layer);
    ls.state = state;
    // Finite positive times are kept, so 0.5 starts halfway; negative, NaN and infinite ones start
    // at 0.
    ls.time = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0;
    ls.freshEntry = true;
    // 0 never equals _conditionWrites + 1 in normal counting, so the new state's transitions are
    // tested on the next pass.
    ls.settledAt = 0;
    ++_revision;
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return EmptyName();
    return _controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)].name;
}

int Animator::CurrentStateHash(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return 0;
    return _controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)].hash;
}

bool Animator::IsInState(int layer, AnimatorId state) const {
    return _controller && layer >= 0 && layer < LayerCount() && CurrentStateHash(layer) == state.hash;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    // A resting animator's time is brought up to date (it stays resting): the value is the one it would read
    // had it advanced every frame.
    if (_resting && _system != nullptr) _system->CatchUp(const_cast<Animator&>(*this), true);
    // Not wrapped or clamped: 2.25 is a quarter into the third pass of a looping state, and a
    // state that does not loop runs on past 1 as well.
    return static_cast<float>(_layers[static_cast<size_t>(layer)].time);
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        Warn("speed " + std::to_string(speed) + " refused (it must be 0 or more)");
        return;
    }
    // The frames missed while resting have to be replayed at the old speed, before the new one is
    // stored.
    LeaveRest();
    _speed = speed;
}

// ---- Playing -------------------------------------------------------------------------------------

double Animator::StateRate(const AnimatorState& state) const {
    // Normalised time gained per unit of delta: speed 1.5 over length 3 gives 0.5, so a delta of
    // 0.1 moves the state by 0.05. A negative speed parameter counts as 0 and pauses the state.
    double speed = state.speed;
    if (state.speedParameter >= 0) speed *= std::max(0.0f, _parameters[static_cast<size_t>(state.speedParameter)].f);
    return speed / state.length;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // Every condition must hold, so a transition without conditions always passes.
    for (const AnimatorCondition& c : transition.conditions) {
        const ParameterValue& v = _parameters[static_cast<size_t>(c.parameter)];
        const double value = c.type == AnimatorParameterType::Int ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
            case AnimatorConditionMode::Less: holds = value < c.threshold; break;
            // Equality compares integers, with the threshold cut towards zero: 2.9 is tested as 2.
            case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition. Any-state transitions come before the state's own, and within each
// list the first that holds wins, so list order is priority. timeGated reports that a transition
// was skipped only because its exit time has not been reached.
bool Animator::TakeDueTransition(int layer, bool& timeGated) {
    const AnimatorLayer& def = _controller->Layers()[static_cast<size_t>(layer)];
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    for (int index : def.anyStateTransitions) {
        const AnimatorTransition& t = def.transitions[static_cast<size_t>(index)];
        // Without this a condition that stays true would enter the same state again and again,
        // restarting it each time.
        if (t.to == ls.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            Enter(layer, t);
            return true;
        }
    }
    const AnimatorState& state = def.states[static_cast<size_t>(ls.state)];
    for (int index : state.transitions) {
        const AnimatorTransition& t = def.transitions[static_cast<size_t>(index)];
        // Exit times of looping states count only as a cycle passes them (FindExitCrossing).
        if (t.hasExitTime && (state.loop || ls.time < t.exitTime)) {
            // Such a transition can become due by time alone, with no parameter written, so the
            // caller must not mark the layer settled.
            if (!state.loop) timeGated = true;
            continue;
        }
        if (ConditionsHold(t)) {
            Enter(layer, t);
            return true;
        }
    }
    return false;
}

// Takes due transitions one after another, sharing the count in taken with AdvanceLayer so that
// states leading into each other cannot loop for ever. Returns false when a receiver changed the
// animator and the caller must stop.
bool Animator::TakeDueTransitions(int layer, int& taken, uint64_t revision) {
    // Settled means nothing was due at this count of condition writes and nothing waits for time.
    // The + 1 keeps 0 free to mean "not settled".
    if (_layers[static_cast<size_t>(layer)].settledAt == _conditionWrites + 1) return true;
    while (taken < MaxTransitionsPerFrame) {
        bool timeGated = false;
        if (!TakeDueTransition(layer, timeGated)) {
            if (!timeGated) _layers[static_cast<size_t>(layer)].settledAt = _conditionWrites + 1;
            return true;
        }
        ++taken;
        if (!DeliverPending(revision)) return false;
    }
    return true;
}

// Finds the earliest exit time in the span after from, up to and including to, whose conditions
// hold; on a tie the one listed first wins. Sets at to that moment, or to the end of the span when
// there is none.
const AnimatorTransition* Animator::FindExitCrossing(int layer, double from, double to, double& at) const {
    const AnimatorLayer& def = _controller->Layers()[static_cast<size_t>(layer)];
    const AnimatorState& state = def.states[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)];
    const AnimatorTransition* best = nullptr;
    double bestAt = to;
    for (int index : state.transitions) {
        const AnimatorTransition& t = def.transitions[static_cast<size_t>(index)];
        if (!t.hasExitTime) continue;
        double x = t.exitTime;
        if (state.loop) {
            // The exit time is placed in the current cycle, or in the next if already passed. With
            // exit time 0.75 and from 2.9, 2.75 is behind, so 3.75 is tested, and taken if to is
            // 3.8.
            x = std::floor(from) + t.exitTime;
            if (x <= from) x += 1.0;
        }
        if (x <= from || x > to) continue;
        if ((best == nullptr || x < bestAt) && ConditionsHold(t)) {
            best = &t;
            bestAt = x;
        }
    }
    at = best != nullptr ? bestAt : to;
    return best;
}

// Queues the fireOnExit events that the state being left has not reached in its current pass.
// Looping at 2.4, an event at 0.7 (2.7) is queued, while one at 0.3 (2.3) is already behind.
void Animator::QueueExitEvents(int layer) {
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    const AnimatorState& state =
        _controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    const double passStart = state.loop ? std::floor(ls.time) : 0.0;
    for (const AnimationEvent& e : state.events) {
        if (!e.fireOnExit) continue;
        const double x = passStart + e.time;
        // An event exactly at the current time has normally fired; after a fresh entry it has not,
        // so it is still owed.
        if (x > ls.time || (ls.freshEntry && x == ls.time)) _pendingExitEvents.push_back(&e);
    }
}

void Animator::Enter(int layer, const AnimatorTransition& transition) {
    // A trigger is used up by the transition that tests it. Layers run in order, so a later layer
    // testing the same trigger finds it off unless it is set again.
    for (const AnimatorCondition& c : transition.conditions)
        if (c.type == AnimatorParameterType::Trigger) _parameters[static_cast<size_t>(c.parameter)].b = false;
    // Must precede the state change, since the events owed depend on the old state and its time.
    QueueExitEvents(layer);
    LayerState& ls = _layers[static_cast<size_t>(layer)];
    ls.state = transition.to;
    ls.time = transition.offset;
    ls.freshEntry = true;
    ls.settledAt = 0;
}

// Fires the current state's events between from and to, leaving out from itself because the
// previous stretch ended there and fired it. After a fresh entry from is included, or an event at
// the entry point would be lost. Returns false as soon as a receiver changes the animator.
bool Animator::FireEvents(int layer, double from, double to, uint64_t revision) {
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    const AnimatorState& state =
        _controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    if (state.events.empty()) return true;
    // Copied before the first delivery, as a receiver may reset the animator and rebuild _layers,
    // leaving ls dangling.
    const bool inclusive = ls.freshEntry;
    auto due = [&](double x) { return (x > from || (inclusive && x == from)) && x <= to; };
    // The state record stays valid through the calls: Advance holds the controller.
    if (!state.loop) {
        for (const AnimationEvent& e : state.events) {
            if (!due(e.time)) continue;
            Deliver(e);
            if (_revision != revision) return false;
        }
        return true;
    }
    // Each pass is walked in turn: from 0.9 to 2.1, an event at 0.5 fires once, at 1.5, and one at
    // 0 fires at 1.0 and 2.0.
    double first = std::floor(from);
    const double last = std::floor(to);
    // Bounds the work after a huge step by dropping the oldest passes; the latest ones still fire.
    if (last - first > MaxCyclesPerFrame) first = last - MaxCyclesPerFrame;
    for (double cycle = first; cycle <= last; cycle += 1.0) {
        for (const AnimationEvent& e : state.events) {
            if (!due(cycle + e.time)) continue;
            Deliver(e);
            if (_revision != revision) return false;
        }
    }
    return true;
}

// Returns false if the revision moved, even though the whole queue was delivered. If a receiver
// resets the animator the queue is emptied, and the size test ends the loop.
bool Animator::DeliverPending(uint64_t revision) {
    // By index: a receiver's Play may queue more, which are delivered in this same call.
    for (size_t i = 0; i < _pendingExitEvents.size(); ++i) Deliver(*_pendingExitEvents[i]);
    _pendingExitEvents.clear();
    return _revision == revision;
}

// Plays one layer for delta. Each turn of the loop either uses up the time or stops at an exit
// crossing and gives the rest to the next state.
void Animator::AdvanceLayer(int layer, double delta) {
    const uint64_t revision = _revision;
    const AnimatorLayer& def = _controller->Layers()[static_cast<size_t>(layer)];
    int taken = 0;
    // Comes before time moves, so a delta of 0 still takes transitions that are due.
    if (!TakeDueTransitions(layer, taken, revision)) return;
    double remaining = delta;
    while (remaining > 0.0) {
        const LayerState& ls = _layers[static_cast<size_t>(layer)];
        const AnimatorState& state = def.states[static_cast<size_t>(ls.state)];
        const double rate = StateRate(state);
        // freshEntry is left set, so an event at the entry point fires once the state begins to
        // move.
        if (!(rate > 0.0)) return;  // a paused state: nothing moves, nothing fires
        const double from = ls.time;
        const double to = from + remaining * rate;
        double at = to;
        // With the budget spent, no exit is looked for and the current state takes all the
        // remaining time, which ends the loop.
        const AnimatorTransition* exit = taken < MaxTransitionsPerFrame ? FindExitCrossing(layer, from, to, at) : nullptr;
        // Everything up to the moment of leaving fires before the state changes.
        if (!FireEvents(layer, from, at, revision)) return;
        LayerState& moved = _layers[static_cast<size_t>(layer)];
        moved.time = at;
        moved.freshEntry = false;
        if (exit == nullptr) return;
        // Only the time up to the exit is used. With 0.1 left, rate 2 and from 0.9, an exit at 1.0
        // uses 0.05, and the next state plays the other 0.05 at its own rate.
        remaining -= (at - from) / rate;
        Enter(layer, *exit);
        ++taken;
        if (!DeliverPending(revision)) return;
        if (!TakeDueTransitions(layer, taken, revision)) return;
    }
}

void Animator::Advance(float deltaTime) {
    // Written as a negated comparison so that NaN is refused along with negative steps.
    if (!_controller || !(deltaTime >= 0.0f)) return;
    LeaveRest();
    // Held for the whole call: receivers may swap the controller while its records are in use.
    std::shared_ptr<const AnimatorController> held = _controller;
    const bool wasRegistered = _registered;
    // Events queued by a Play since the last Advance go out before any time passes.
    if (!_pendingExitEvents.empty()) DeliverPending(_revision);
    const double delta = static_cast<double>(deltaTime) * _speed;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        // A receiver may have swapped the controller or disabled the animator. The second test
        // applies only if it was registered at the start, so an animator advanced by hand while
        // unregistered still plays all its layers.
        if (_controller != held || (wasRegistered && !_registered)) return;
        AdvanceLayer(layer, delta);
    }
    // A receiver's Play in FireEvents ends the layer early with exit events still queued; they are
    // delivered here instead of a frame late.
    if (_controller == held && !_pendingExitEvents.empty()) DeliverPending(_revision);
}

// True only if further frames can do nothing but move time: every layer settled, looping, and
// without events or exit times. PlayRestedFrame relies on exactly this, so anything new that
// Advance does as time passes needs a test here.
bool Animator::IsQuiet() const {
    if (!_controller || !_pendingExitEvents.empty()) return false;
    const std::vector<AnimatorLayer>& layers = _controller->Layers();
    for (size_t l = 0; l < _layers.size(); ++l) {
        const LayerState& ls = _layers[l];
        if (ls.settledAt != _conditionWrites + 1) return false;
        const AnimatorLayer& def = layers[l];
        const AnimatorState& state = def.states[static_cast<size_t>(ls.state)];
        if (!state.loop || !state.events.empty()) return false;
        for (int index : state.transitions)
            if (def.transitions[static_cast<size_t>(index)].hasExitTime) return false;
    }
    return true;
}

void Animator::PlayRestedFrame(float deltaTime) {
    // Advance of a quiet animator, step for step: no transition is due, none is crossed and nothing fires,
    // so only each layer's time moves, by the same sums.
    if (!_controller || !(deltaTime >= 0.0f)) return;
    const double delta = static_cast<double>(deltaTime) * _speed;
    if (!(delta > 0.0)) return;
    const std::vector<AnimatorLayer>& layers = _controller->Layers();
    for (size_t l = 0; l < _layers.size(); ++l) {
        LayerState& ls = _layers[l];
        const double rate = StateRate(layers[l].states[static_cast<size_t>(ls.state)]);
        // Skips only this layer; the others have rates of their own.
        if (!(rate > 0.0)) continue;
        // The same sum as in AdvanceLayer, one frame at a time. Adding up the missed deltas first
        // could round differently.
        ls.time = ls.time + delta * rate;
        ls.freshEntry = false;
    }
}

// CatchUp replays the missed frames and returns the animator to normal play; without a system
// there is nothing to replay and only the flag is cleared.
void Animator::WakeUp() {
    if (_system != nullptr) _system->CatchUp(*this, false);
    _resting = false;
}

void Animator::Prefetch(bool pointedAt) const {
    // Reading the vectors' data pointers touches the animator itself, so the system asks for this
    // one step ahead, after the object was requested several steps earlier.
    if (pointedAt) {
        __builtin_prefetch(_layers.data());
        __builtin_prefetch(_parameters.data());
        return;
    }
    // Covers the members from _controller to _registered in steps of 64 bytes, so it depends on
    // their order of declaration. The last address is requested separately because the steps may
    // stop short of its cache line.
    const char* first = reinterpret_cast<const char*>(&_controller);
    const char* last = reinterpret_cast<const char*>(&_registered);
    for (const char* p = first; p < last; p += 64) __builtin_prefetch(p);
    __builtin_prefetch(last);
}

// ---- Events --------------------------------------------------------------------------------------

uint64_t Animator::AddEventReceiver(std::string_view functionName, EventHandler handler, Object* owner) {
    auto r = std::make_shared<Receiver>();
    r->id = ++_nextReceiverId;
    r->functionHash = StringToHash(functionName);
    r->handler = std::move(handler);
    r->owner.Reset(owner);
    // Kept as a plain address for comparison in RemoveEventReceivers. hasOwner tells a receiver
    // that never had an owner from one whose owner is gone.
    r->ownerKey = owner;
    r->hasOwner = owner != nullptr;
    _receivers.push_back(std::move(r));
    return _receivers.back()->id;
}

void Animator::RemoveEventReceiver(uint64_t id) {
    for (auto& r : _receivers)
        if (r->id == id) r->removed = _receiversRemoved = true;
    // During a delivery the entry is only marked: erasing it would shift the indices Deliver is
    // walking, so the outermost Deliver prunes instead.
    if (_delivering == 0) PruneReceivers();
}

void Animator::RemoveEventReceivers(const Object* owner) {
    // Receivers without an owner have a null key, so a null argument would otherwise remove all of
    // them.
    if (owner == nullptr) return;
    for (auto& r : _receivers)
        if (r->ownerKey == owner) r->removed = _receiversRemoved = true;
    if (_delivering == 0) PruneReceivers();
}

void Animator::PruneReceivers() {
    if (!_receiversRemoved) return;
    _receiversRemoved = false;
    std::erase_if(_receivers, [](const std::shared_ptr<Receiver>& r) { return r->removed; });
}

void Animator::Deliver(const AnimationEvent& event) {
    bool received = false;
    // A depth, not a flag: a handler can cause another delivery, and only the outermost may prune
    // the list.
    ++_delivering;
    // By index over the list as it stood: receivers added now wait for the next event, and each
    // receiver is held while it runs, whatever the handler does to the list.
    const size_t count = _receivers.size();
    for (size_t i = 0; i < count && i < _receivers.size(); ++i) {
        std::shared_ptr<Receiver> r = _receivers[i];
        if (r->removed || r->functionHash != event.functionHash) continue;
        // A receiver whose owner has been destroyed is dropped here without being called, and does
        // not count as having received the event.
        if (r->hasOwner && r->owner.Get() == nullptr) {
            r->removed = _receiversRemoved = true;
            continue;
        }
        received = true;
        if (r->handler) r->handler(event);
    }
    --_delivering;
    if (!received && FirstWarning(NoReceiver, event.functionHash))
        Warn("no receiver for animation event '" + event.functionName + "'");
    if (_delivering == 0) PruneReceivers();
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void Animator::OnEnable() {
    Runtime::Current().GetSystem<AnimationSystem>().Register(*this);
    _registered = true;
}

void Animator::OnDisable() {
    // Unregister first replays missed frames, so it must run before the reset below. The lookup
    // may give null, in which case there is nothing to leave.
    if (AnimationSystem* system = Runtime::Current().FindSystem<AnimationSystem>()) system->Unregister(*this);
    // Also makes an Advance in progress stop before its next layer.
    _registered = false;
    if (!_keepStateOnDisable) ResetToDefaults();
}

} // namespace engine
