#pragma once
// Plays an AnimatorController on its object: parameters, the current state of each layer, its
// normalised time, and the animation events of the clips, delivered to receivers on the same
// object. The AnimationSystem advances every enabled animator once per frame, after the
// components' Update and the routines; parameters set in Update therefore act in the same frame.
//
// Parameters are found by a stable 32-bit hash of their name (StringToHash: FNV-1a over the bytes
// of the name, read as a signed int), so game code can keep hashes in constants. Unknown names and
// wrong types are logged once per animator and name, then ignored (getters read 0 / false).
//
// Events: components register a receiver per function name with AddEventReceiver (usually in
// OnCreate); each event of that name calls every receiver registered for it, in registration
// order, synchronously inside the animation update. Receivers of a destroyed owner are dropped. An
// event nobody receives is logged once per animator and name. What fires when is stated in
// AnimatorController.h; in short, nothing before the moment a clip is left is ever skipped, and
// fireOnExit events fire when an interruption cuts them off.
//
// Disabling the component (or deactivating its object) stops it and, unless SetKeepStateOnDisable,
// puts it back to the controller's defaults (parameters and default states) there and then, so a
// pooled unit comes back standing; values set while it is off are kept. Closing events still
// pending are dropped, and a clip cut short by disabling delivers none: its listeners are usually
// switched off with it and reset themselves.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

/// FNV-1a (32-bit) of the name's bytes, as a signed int. Stable across runs and builds.
constexpr int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

/// A parameter or state, given by its name or by its hash: `SetBool("IsDead", true)` and
/// `SetBool(isDeadHash, true)` both read as one. Lives only for the call it is passed to.
struct AnimatorId {
    int hash = 0;
    std::string_view name;  ///< empty when given by hash (warnings then show the hash)

    constexpr AnimatorId(int h) : hash(h) {}
    constexpr AnimatorId(std::string_view n) : hash(AnimatorStringToHash(n)), name(n) {}
    constexpr AnimatorId(const char* n) : AnimatorId(std::string_view(n)) {}
    AnimatorId(const std::string& n) : AnimatorId(std::string_view(n)) {}
};

class AnimationSystem;

class Animator : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;
    /// Play's default time: keep playing when the state is already current, else start it at 0.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();
    /// Most transitions one layer takes in one frame (guards against content that ping-pongs).
    static constexpr int MaxTransitionsPerFrame = 8;
    /// Most cycles of a looping state whose events fire in one frame; a longer frame fires the last ones.
    static constexpr int MaxCyclesPerFrame = 16;

    /// FNV-1a (32-bit) of the name's bytes, as a signed int. Stable across runs and builds.
    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// Starts the controller from its defaults (null: stops animating) and takes its unscaledTime
    /// setting. Pending events are dropped.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    bool HasController() const { return _controller != nullptr; }

    // ---- Parameters (by name or hash) ----------------------------------------------------------
    void SetFloat(AnimatorId parameter, float value);
    void SetInt(AnimatorId parameter, int value);
    void SetBool(AnimatorId parameter, bool value);
    /// Sets a trigger; it stays set until a transition testing it is taken, or ResetTrigger.
    void SetTrigger(AnimatorId parameter);
    void ResetTrigger(AnimatorId parameter);
    float GetFloat(AnimatorId parameter) const;
    int GetInt(AnimatorId parameter) const;
    /// A bool's value, or whether a trigger is set.
    bool GetBool(AnimatorId parameter) const;
    bool HasParameter(AnimatorId parameter) const;

    // ---- States -------------------------------------------------------------------------------
    /// Jumps to a state at a normalised time (layer -1: the first layer that has the state). Leaving
    /// the current pass of a state queues its due fireOnExit events for the next animation update.
    void Play(AnimatorId state, int layer = -1, float normalizedTime = KeepTime);
    /// "" when there is no controller or no such layer.
    const std::string& CurrentStateName(int layer = 0) const;
    int CurrentStateHash(int layer = 0) const;
    bool IsInState(int layer, AnimatorId state) const;
    /// Time in the current state in clip lengths: 0.5 is half way; a looping state counts its cycles
    /// (2.25 is a quarter into the third); a finished non-looping clip reads 1 and more.
    float NormalizedTime(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }

    /// Playback speed multiplier for every layer (default 1). Negative or non-finite values are refused.
    void SetSpeed(float speed);
    float Speed() const { return _speed; }
    /// Advance on real time instead of game time (menus animate while the game is paused).
    void SetUnscaledTime(bool unscaled) {
        LeaveRest();
        _unscaledTime = unscaled;
    }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // ---- Events -------------------------------------------------------------------------------
    /// Calls `handler` for each event named `functionName`. With an owner, the receiver goes when
    /// the owner is destroyed, and RemoveEventReceivers(owner) removes all of its receivers.
    /// Returns an id for RemoveEventReceiver.
    uint64_t AddEventReceiver(std::string_view functionName, EventHandler handler, Object* owner = nullptr);
    void RemoveEventReceiver(uint64_t id);
    void RemoveEventReceivers(const Object* owner);

    /// Advances every layer by `deltaTime` seconds (times the speed) and delivers the events due.
    /// Called by the AnimationSystem; tests may call it directly.
    void Advance(float deltaTime);
    /// Starts fetching what Advance reads: the system asks this a few animators ahead of the one it advances
    /// for the animator's own fields, and one ahead for the layers and parameters they point at (`pointedAt`),
    /// so that an animator's memory arrives while the ones before it are worked on.
    void Prefetch(bool pointedAt = false) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        double time = 0.0;       // normalised, from the state's entry
        bool freshEntry = true;  // no time has passed since entering: an event at the entry time is due
        // _conditionWrites + 1 when the state was last found with no transition due and none that time alone
        // can make due: until a parameter that conditions read is set, or the state changes, none is looked for.
        uint64_t settledAt = 0;
    };
    struct Receiver {
        uint64_t id = 0;
        int functionHash = 0;
        EventHandler handler;
        Handle<Object> owner;
        const Object* ownerKey = nullptr;
        bool hasOwner = false;
        bool removed = false;
    };

    void ResetToDefaults();
    /// Index of the parameter of this type, or -1 (warned once) when there is none.
    int ParameterIndex(AnimatorId parameter, AnimatorParameterType type, bool orTrigger = false) const;
    ParameterValue* Writable(AnimatorId parameter, AnimatorParameterType type);
    /// Before a parameter takes a new value.
    void Changing(const ParameterValue& value);
    void SetFlag(AnimatorId parameter, AnimatorParameterType type, bool value);
    bool FirstWarning(int kind, int hash) const;
    void Warn(const std::string& text) const;
    double StateRate(const AnimatorState& state) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    /// Takes the first transition due now. `timeGated`: one was passed over only because its exit time is
    /// still ahead.
    bool TakeDueTransition(int layer, bool& timeGated);
    /// Takes the transitions due now, one after another, within the frame's limit. False when a receiver
    /// started something else (the frame's work for the animator stops).
    bool TakeDueTransitions(int layer, int& taken, uint64_t revision);
    const AnimatorTransition* FindExitCrossing(int layer, double from, double to, double& at) const;
    void Enter(int layer, const AnimatorTransition& transition);
    void QueueExitEvents(int layer);
    bool FireEvents(int layer, double from, double to, uint64_t revision);
    void AdvanceLayer(int layer, double delta);
    bool DeliverPending(uint64_t revision);
    void Deliver(const AnimationEvent& event);
    void PruneReceivers();
    /// Nothing but time can happen to it: every layer settled in a looping state with no events and no timed
    /// exits, and no closing event waiting. Its system may then let it rest.
    bool IsQuiet() const;
    /// One frame of a quiet animator: its time runs on exactly as Advance would have run it.
    void PlayRestedFrame(float deltaTime);
    /// A resting animator is brought up to date and advanced every frame again (before anything changes it).
    void LeaveRest() {
        if (_resting) WakeUp();
    }
    void WakeUp();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterValue> _parameters;
    std::vector<LayerState> _layers;
    std::vector<const AnimationEvent*> _pendingExitEvents;
    std::vector<std::shared_ptr<Receiver>> _receivers;
    mutable std::vector<uint64_t> _warned;  // kind and hash of each warning given
    uint64_t _nextReceiverId = 0;
    uint64_t _revision = 0;  // bumps on Play, SetController, reset: work in progress stops
    uint64_t _conditionWrites = 0;  // bumps as a parameter that some condition reads is set
    int _delivering = 0;
    bool _receiversRemoved = false;
    float _speed = 1.0f;
    bool _unscaledTime = false;
    bool _keepStateOnDisable = false;
    bool _registered = false;
    bool _resting = false;               // its system passes it over until it is woken
    uint32_t _systemSlot = UINT32_MAX;   // its place in the system's walk
    AnimationSystem* _system = nullptr;  // the system it is registered with
};

} // namespace engine
