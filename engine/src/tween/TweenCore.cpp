/*
 * Turns a time on the whole tween into a loop number, a direction and an eased progress, then
 * shows it through the derived kind's Apply. The first Goto reads start values and settles the
 * duration before any of that is computed. Callbacks follow the shown value, and the killed flag
 * is tested between them because any of them may end the tween.
 */
#include "tween/TweenCore.h"

#include <cmath>

namespace engine {

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

void TweenCore::SetTarget(const Object* object) {
    // Tracked only to tell whether it still exists; a tween never changes its target through this.
    target.Reset(const_cast<Object*>(object));
    tracksTarget = object != nullptr;
    targetId = object;
    targetOwner.Reset();
    // The owner lets a search by GameObject also find tweens on its components.
    if (auto* go = dynamic_cast<const GameObject*>(object)) targetOwner.Reset(const_cast<GameObject*>(go));
    else if (auto* component = dynamic_cast<const Component*>(object)) targetOwner.Reset(&component->GetGameObject());
}

bool TweenCore::IsPlayingInTree() const {
    for (const TweenCore* c = this; c != nullptr; c = c->parent)
        if (c->killed || c->paused) return false;
    return true;
}

void TweenCore::StartNow() {
    started = true;
    Startup();
    if (speedBased) {
        // The duration was given as a speed; now that the start is known, so is the distance.
        float speed = duration;
        // A distance of 20 at speed 5 gives 4 seconds.
        duration = speed > 0.0f ? Distance() / speed : 0.0f;
        speedBased = false;
    }
    // The negated test also turns NaN into 0.
    if (!(duration > 0.0f)) duration = 0.0f;
    // An endless loop of nothing would never end: play it once.
    if (duration == 0.0f && loops < 0) loops = 1;
}

void TweenCore::Goto(double time, bool runCallbacks) {
    if (killed) return;
    if (!started) {
        StartNow();
        if (runCallbacks && onStart) {
            onStart();
            if (killed) return;
        }
    }
    const double total = TotalDuration();
    if (!(time > 0.0)) time = 0.0;
    if (time > total) time = total;
    const int previousLoops = completedLoops;
    position = time;

    int loopIndex = 0;
    double cycleTime = 1.0;  // 0..1 within the cycle
    bool atEnd = false;
    if (duration <= 0.0f) {
        atEnd = true;
        loopIndex = loops - 1;
    } else {
        // The end is handled apart: time 6 with duration 2 and 3 loops would otherwise give loop 3
        // at progress 0, showing a start instead of the end.
        atEnd = IsFinite() && time >= total;
        if (atEnd) {
            loopIndex = loops - 1;
        } else {
            double cycles = time / duration;
            double whole = std::floor(cycles);
            loopIndex = whole >= 2147483647.0 ? 2147483647 : static_cast<int>(whole);
            cycleTime = cycles - whole;
        }
    }
    completedLoops = atEnd ? loops : loopIndex;
    if (!atEnd) completed = false;
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    const float t = static_cast<float>(backwards ? 1.0 - cycleTime : cycleTime);

    _runningCallbacks = runCallbacks;
    if (TargetAlive()) Apply(Easing::Evaluate(ease, t, overshoot, period), loopIndex);
    _runningCallbacks = false;
    if (!runCallbacks || killed) return;

    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    if (onStepComplete) {
        // One large step can finish several loops: going from 1 to 3 completed calls this twice.
        for (int i = previousLoops; i < completedLoops && !killed; ++i) onStepComplete();
        if (killed) return;
    }
    if (atEnd && !completed) {
        // Set before the callbacks, so a Goto made inside one does not announce the end again.
        completed = true;
        OnReachedEnd();
        if (!killed && onComplete) onComplete();
    }
}

void TweenCore::Rewind() {
    if (!started) return;
    Goto(0.0, false);
    // Cleared after the move, because a zero-length tween is at its end even at time 0 and would
    // keep the flag.
    completed = false;
    completedLoops = 0;
}

} // namespace engine
