/*
 * Implements the handle game code holds: a slot and an id, looked up again on each call instead of
 * a stored pointer. A handle whose tween has ended resolves to null, so setters then do nothing
 * and queries return a neutral value. Settings go straight into the core, some only before it
 * starts or while it is outside a sequence. Kill and Complete refuse nested tweens, because the
 * sequence drives them.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"
#include "tween/TweenCore.h"

namespace engine {
namespace {
TweenSystem* System() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Runtime::Current().FindSystem<TweenSystem>();
}
} // namespace

// Resolve compares the id as well as the slot, so a handle to an ended tween does not reach a
// newer one that reuses its slot. Killed tweens also give null, even before their memory is
// released.
TweenCore* Tween::Core() const {
    TweenSystem* system = System();
    return system != nullptr ? system->Resolve(_slot, _id) : nullptr;
}

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenCore* c = Core();
    // A tween still waiting out its delay counts as playing; one under a paused sequence does not.
    return c != nullptr && c->IsPlayingInTree();
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenCore* c = Core();
    if (c == nullptr) return 0.0f;
    if (includeLoops || c->duration <= 0.0f) return static_cast<float>(c->position);
    // With a duration of 2, position 5 and 2 completed loops, this gives 1 second into the third
    // loop.
    double within = c->position - static_cast<double>(c->duration) * c->completedLoops;
    return static_cast<float>(within < 0.0 ? 0.0 : within);
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* c = Core();
    if (c == nullptr) return 0.0f;
    // Before a speed-based tween starts, this field still holds its speed rather than seconds.
    if (!includeLoops) return c->duration;
    return c->IsFinite() ? static_cast<float>(c->TotalDuration()) : std::numeric_limits<float>::infinity();
}

int Tween::CompletedLoops() const {
    const TweenCore* c = Core();
    return c != nullptr ? c->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenCore* c = Core()) {
        // The ease is read on each Goto, so changing it while the tween runs can make the value
        // jump.
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Core()) {
        if (c->parent != nullptr) {
            Log::Warning("Tween: the delay of a tween inside a sequence is its place on the timeline; set it before adding it");
        } else if (!c->started) {
            c->delay = seconds > 0.0f ? seconds : 0.0f;
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* c = Core()) {
        // Zero becomes one cycle, and any count below -1 becomes -1, the endless value.
        if (count == 0) count = 1;
        if (count < -1) count = -1;
        if (c->parent != nullptr && count < 0) {
            Log::Warning("Tween: a tween inside a sequence cannot loop without end");
            count = 1;
        }
        c->loops = count;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool unscaledTime) {
    if (TweenCore* c = Core()) {
        // Only top-level tweens are picked by update type and clock; a nested tween follows its
        // sequence's time.
        c->updateType = type;
        c->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = Core(); c != nullptr && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenCore* c = Core(); c != nullptr && !c->started) {
        if (c->parent != nullptr && speedBased) Log::Warning("Tween: a tween inside a sequence cannot be speed-based");
        else c->speedBased = speedBased;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = Core()) c->SetTarget(target);
    return *this;
}

Tween& Tween::SetTarget(const void* id) {
    if (TweenCore* c = Core()) {
        // Clearing the tracked object also clears the id, so the new id must be set afterwards. A
        // plain id has no lifetime to follow.
        c->SetTarget(nullptr);
        c->targetId = id;
    }
    return *this;
}

// A bare nullptr would fit both pointer overloads equally well; this one settles the choice.
Tween& Tween::SetTarget(std::nullptr_t) { return SetTarget(static_cast<const Object*>(nullptr)); }

Tween& Tween::SetLookAt(float lookAhead, Vector3 up) {
    if (TweenCore* c = Core()) {
        // A look-ahead of nothing would have no direction to look along.
        c->lookAhead = std::isfinite(lookAhead) ? Mathf::Clamp(lookAhead, 0.0001f, 1.0f) : 0.05f;
        c->lookUp = up;
    }
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    // This and the setters below replace the earlier callback; they do not add to it.
    if (TweenCore* c = Core()) c->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    if (TweenCore* c = Core()) c->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    if (TweenCore* c = Core()) c->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    if (TweenCore* c = Core()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* c = Core();
    if (c == nullptr) return;
    if (c->parent != nullptr) {
        Log::Warning("Tween: a tween inside a sequence ends with its sequence; kill the sequence");
        return;
    }
    if (complete) {
        Complete();
        return;
    }
    // The kill callback is left out when a target is gone, since it might use that object.
    System()->KillCore(*c, c->TargetsAlive());
}

void Tween::Complete() {
    TweenCore* c = Core();
    if (c == nullptr) return;
    if (c->parent != nullptr) {
        Log::Warning("Tween: a tween inside a sequence completes with its sequence; complete the sequence");
        return;
    }
    TweenSystem* system = System();
    if (!c->TargetsAlive()) {
        system->KillCore(*c, false);
        return;
    }
    // Completing skips whatever is left of the delay.
    c->delayElapsed = c->delay;
    // An endless tween completes at the end of the loop it is in.
    if (!c->IsFinite()) c->loops = c->completedLoops + 1;
    // Speed-based tweens learn their length on starting, so start before jumping to the end.
    if (!c->started) c->Goto(0.0, true);
    if (c->killed) return;
    // The length is read only now, after starting may have turned a speed into seconds.
    c->Goto(c->TotalDuration(), true);
    // Callbacks may have killed it already, or (by handle) it may be gone; look it up again.
    if (TweenCore* again = Core()) system->KillCore(*again, true);
}

void Tween::Pause() {
    // Advance returns before touching the delay or position of a paused tween, so both resume
    // where they stopped.
    if (TweenCore* c = Core()) c->paused = true;
}

void Tween::Play() {
    if (TweenCore* c = Core()) c->paused = false;
}

detail::WaitAwaiter Tween::WaitForCompletion() const {
    // The copied handle keeps the condition independent of this object's lifetime. The wait ends
    // on a kill as well as on completion, so an endless tween holds it until something ends that
    // tween.
    Tween self = *this;
    return WaitWhile([self] { return self.IsActive(); });
}

} // namespace engine
