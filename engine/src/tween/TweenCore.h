#pragma once
// The state every tween shares, and the one place that maps time to loops, direction and ease.
// Kinds of tween derive from it and say how to read their start (Startup) and how to show a point of
// their progress (Apply). Engine-internal: game code sees only Tween handles.
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenCore {
public:
    using Callback = std::function<void()>;

    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Identity (set by the system).
    uint64_t id = 0;
    uint32_t slot = 0;

    // Settings.
    float duration = 0.0f;  ///< [Units: s] one loop; a speed while speedBased until started
    float delay = 0.0f;     ///< [Units: s] before the start
    int loops = 1;          ///< cycles; -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultParameter;
    float period = Easing::DefaultParameter;
    UpdateType updateType = UpdateType::Normal;
    bool unscaled = false;
    bool relative = false;
    bool speedBased = false;
    float lookAhead = -1.0f;  ///< paths: < 0 means no look-at
    Vector3 lookUp = Vector3::Up();

    // Target.
    const void* targetId = nullptr;
    Handle<Object> target;
    Handle<GameObject> targetOwner;  ///< the object of a component target, or the target itself
    bool tracksTarget = false;

    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenCore* parent = nullptr;  ///< the sequence that drives this tween
    bool hasNested = false;       ///< a sequence with nested tweens
    bool killed = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    double delayElapsed = 0.0;
    double position = 0.0;  ///< [Units: s] 0 .. loops x duration
    int completedLoops = 0;

    void SetTarget(const Object* object);
    /// The target is alive, or there is none to track.
    bool TargetAlive() const { return !tracksTarget || target.Get() != nullptr; }
    /// Its own target and, for a sequence, those of every nested tween are alive.
    bool TargetsAlive() const { return TargetAlive() && (!hasNested || NestedTargetsAlive()); }
    bool IsFinite() const { return loops >= 0; }
    double TotalDuration() const {
        return IsFinite() ? static_cast<double>(duration) * loops : std::numeric_limits<double>::infinity();
    }
    bool IsPlayingInTree() const;

    /// Moves to a time of the whole tween (0 .. TotalDuration, clamped), shows it and, with
    /// runCallbacks, runs the callbacks due. Starts the tween first if it has not started.
    void Goto(double time, bool runCallbacks);
    /// Back to time 0 without callbacks; start values are kept.
    void Rewind();
    /// Whether any tween nested in this one (at any depth) passes the test.
    virtual bool AnyNested(const std::function<bool(const TweenCore&)>& /*test*/) const { return false; }

protected:
    /// Reads start values (once, when the tween first runs after its delay).
    virtual void Startup() {}
    /// Shows a point of the progress: `eased` is the ease of the cycle's time (usually 0..1) and
    /// `loopIndex` the cycle (for incremental loops).
    virtual void Apply(float eased, int loopIndex) = 0;
    /// Sequences: the targets of the nested tweens are alive.
    virtual bool NestedTargetsAlive() const { return true; }
    /// Distance covered at speed 1 (speed-based tweens); 0 when not known.
    virtual float Distance() const { return 0.0f; }
    /// Runs when the end is reached, before OnComplete (delayed calls, sequence callbacks).
    virtual void OnReachedEnd() {}
    /// Incremental loops add the change of one cycle per cycle.
    int Increments(int loopIndex) const { return loopType == LoopType::Incremental ? loopIndex : 0; }

    bool _runningCallbacks = false;  ///< inside Goto with callbacks on (read by sequences)

private:
    void StartNow();
};

} // namespace engine
