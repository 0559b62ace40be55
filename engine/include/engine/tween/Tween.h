#pragma once
// A handle to a running tween. Handles are weak: once the tween has ended (completed, killed, or its
// target destroyed) IsActive() is false and every setter does nothing, so a handle may be kept and
// used freely after its tween is gone. Handles are cheap to copy.
//
// Lifetime of a tween (see Tweens.h to create one):
//   created -> waits out its delay -> starts (reads its start value, OnStart) -> updates (OnUpdate,
//   OnStepComplete at the end of each loop) -> completes (OnComplete) -> ends (OnKill).
// Settings (ease, delay, loops, relative, speed-based, update type) take effect when set before the
// tween's first update, which is the normal way of chaining them right after creation. A tween's first
// update comes in the next pass of its update type: a tween made in a component's Update advances in
// the same frame.
// A tween whose target (SetTarget with an engine object) is destroyed ends silently: no callback
// runs, since callbacks usually reach for the target.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class TweenCore;

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    /// Not yet ended (waiting for its delay, running or paused).
    bool IsActive() const;
    /// Active, not paused, and not inside a paused sequence.
    bool IsPlaying() const;
    /// Seconds run so far, delay excluded; with includeLoops false, within the current loop only.
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop; with includeLoops, of all loops (infinity for endless loops).
    /// A speed-based tween knows its duration only once it has started.
    float Duration(bool includeLoops = false) const;
    /// Loops finished so far.
    int CompletedLoops() const;

    /// The curve (default Ease::OutQuad for value and transform tweens; Linear for sequences, punches,
    /// shakes and delayed calls). The parameters are the ease's overshoot/amplitude and period (see Ease.h).
    Tween& SetEase(Ease ease, float overshootOrAmplitude = Easing::DefaultParameter,
                   float period = Easing::DefaultParameter);
    /// Seconds to wait before starting (scaled or not as the update type says). Negative reads as 0.
    Tween& SetDelay(float seconds);
    /// Total number of cycles (1 = play once; -1 = without end; 0 reads as 1).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Which phase advances the tween and whether it ignores the time scale (menus paused at a
    /// time scale of 0.0001 still animate with unscaledTime). Fixed tweens advance by the fixed step.
    Tween& SetUpdate(UpdateType type, bool unscaledTime = false);
    /// Shorthand: normal update, ignoring the time scale or not.
    Tween& SetUpdate(bool unscaledTime) { return SetUpdate(UpdateType::Normal, unscaledTime); }
    /// The end value is read as an offset from the start value (a move "by" rather than "to").
    Tween& SetRelative(bool relative = true);
    /// The duration is read as a speed (units, or degrees for rotations, per second); the real
    /// duration is worked out from the distance when the tween starts. Ignored inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    /// The engine object the tween animates: tracked weakly (the tween dies with it) and matched by
    /// Tweens::Kill(target). Transform shortcuts set their transform themselves.
    Tween& SetTarget(const Object* target);
    /// A plain id for Tweens::Kill(id), for tweens of things that are not engine objects.
    Tween& SetTarget(const void* id);
    Tween& SetTarget(std::nullptr_t);
    /// Path tweens only: face along the path, towards the point `lookAhead` (0..1 of the path) ahead.
    Tween& SetLookAt(float lookAhead, Vector3 up = Vector3::Up());

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    /// Runs when the tween ends for any reason other than its target's destruction.
    Tween& OnKill(Callback callback);

    /// Ends the tween. With complete, it first jumps to its end and runs OnComplete. Tweens inside a
    /// sequence are controlled through the sequence (refused with a log line).
    void Kill(bool complete = false);
    /// Jumps to the end (for endless loops: the end of the current loop), runs OnComplete and ends.
    void Complete();
    void Pause();
    void Play();

    /// For routines: `co_await tween.WaitForCompletion();` resumes once the tween has ended
    /// (completed or killed).
    detail::WaitAwaiter WaitForCompletion() const;

    bool operator==(const Tween& o) const { return _slot == o._slot && _id == o._id; }

protected:
    friend class TweenSystem;
    friend class Tweens;
    friend class Sequence;
    Tween(uint32_t slot, uint64_t id) : _slot(slot), _id(id) {}
    /// The tween behind this handle, or null once it has ended.
    TweenCore* Core() const;

private:
    uint32_t _slot = 0;
    uint64_t _id = 0;
};

} // namespace engine
