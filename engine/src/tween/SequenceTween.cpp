/*
 * Plays a timeline by moving nested tweens to their own local times. Children are placed before
 * the sequence starts; starting it sorts them by time. From then on each Apply turns eased
 * progress into timeline seconds, deals with a change of loop, and lets MoveTo walk the entries
 * from the time last shown to the new one. That remembered time decides the direction of the walk,
 * and so which points are passed.
 */
#include "tween/SequenceTween.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

// Walks up the parents, so Add can refuse a sequence placed inside itself or its own descendant,
// which would make the tree a cycle.
bool SequenceTween::IsAncestorOrSelf(const TweenCore& other) const {
    for (const TweenCore* c = this; c != nullptr; c = c->parent)
        if (c == &other) return true;
    return false;
}

bool SequenceTween::Add(TweenCore& child, double at, bool isJoinAnchor) {
    if (started) {
        Log::Warning("Sequence: cannot add to a sequence that has already started");
        return false;
    }
    if (child.killed || child.parent != nullptr || IsAncestorOrSelf(child)) {
        Log::Warning("Sequence: that tween has ended or already belongs to a sequence");
        return false;
    }
    if (child.started) {
        Log::Warning("Sequence: cannot add a tween that has already started running");
        return false;
    }
    // An endless child has an infinite total, which would make the timeline infinite too.
    if (child.loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop without end; it plays once");
        child.loops = 1;
    }
    if (child.speedBased) {
        Log::Warning("Sequence: nested tweens cannot be speed-based; its value is read as a duration");
        child.speedBased = false;
    }
    if (at < 0.0) at = 0.0;
    child.parent = this;
    // A child with delay 0.5, duration 2 and 3 loops added at 1 starts at 1.5, has total 6, and
    // stretches the timeline to at least 7.5.
    double start = at + child.delay;
    child.delayElapsed = child.delay;  // the delay is now its place on the timeline
    double total = child.TotalDuration();
    _entries.push_back({&child, start, total});
    hasNested = true;
    _order.push_back(&child);
    if (isJoinAnchor) _joinAnchor = at;
    duration = std::max(duration, static_cast<float>(start + total));
    return true;
}

bool SequenceTween::AnyNested(const std::function<bool(const TweenCore&)>& test) const {
    for (const TweenCore* child : _order)
        if (test(*child) || child->AnyNested(test)) return true;
    return false;
}

bool SequenceTween::NestedTargetsAlive() const {
    for (const TweenCore* child : _order)
        if (!child->TargetsAlive()) return false;
    return true;
}

void SequenceTween::Prepend(double seconds) {
    if (started || seconds <= 0.0) return;
    for (Entry& e : _entries) e.start += seconds;
    _joinAnchor += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceTween::Startup() {
    // Must happen here: StartNow tests the flag right after Startup and would otherwise divide by
    // the timeline's length as a speed.
    speedBased = false;  // a timeline has no distance
    // MoveTo stops at the first later entry, so it needs this order; the stable sort keeps entries
    // with equal times in the order added.
    std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void SequenceTween::Apply(float eased, int loopIndex) {
    const double to = static_cast<double>(eased) * duration;
    if (!_innerStarted) {
        _innerStarted = true;
        _lastLoop = loopIndex;
        _inner = 0.0;
        MoveTo(to);
        return;
    }
    if (loopIndex != _lastLoop) {
        if (loopType == LoopType::Yoyo) {
            // The direction turned at an end of the timeline: pass through it first.
            bool nowBackwards = (loopIndex & 1) != 0;
            // With a length of 4, going from 3.5 forwards to 3 backwards first visits 4, so a
            // callback at 3.8 still runs.
            MoveTo(nowBackwards ? duration : 0.0);
        } else {
            // A new cycle: finish the last, rewind, and play the new one from its start.
            MoveTo(duration);
            if (killed) return;
            // The rewind is silent and clears the completed flags, so callbacks on the timeline
            // can run again in the new cycle.
            RewindChildren();
            _inner = 0.0;
            _lastLoop = loopIndex;
            MoveTo(to);
            return;
        }
        _lastLoop = loopIndex;
    }
    MoveTo(to);
}

void SequenceTween::MoveTo(double to) {
    const double from = _inner;
    const bool callbacks = _runningCallbacks;
    if (to >= from) {
        for (size_t i = 0; i < _entries.size() && !killed; ++i) {
            const Entry& e = _entries[i];
            if (to < e.start) break;  // later entries start later still
            if (e.total <= 0.0) {
                // A point on the timeline (callback or zero-length tween): passed going forward.
                if (!e.core->completed) e.core->Goto(0.0, callbacks);
                continue;
            }
            double local = std::clamp(to - e.start, 0.0, e.total);
            // A finished child is left alone, so it does not keep overwriting a later child that
            // moves the same value.
            if (!e.core->started || e.core->position != local || (local >= e.total && !e.core->completed))
                e.core->Goto(local, callbacks);
        }
    } else {
        // Latest first, so where two children share a value the earlier one writes last.
        for (size_t i = _entries.size(); i-- > 0 && !killed;) {
            const Entry& e = _entries[i];
            if (!e.core->started) continue;
            if (e.total <= 0.0) {
                if (to < e.start) e.core->completed = false;  // passes again next time forward
                continue;
            }
            double local = std::clamp(to - e.start, 0.0, e.total);
            if (e.core->position != local) e.core->Goto(local, callbacks);
        }
    }
    _inner = to;
}

void SequenceTween::RewindChildren() {
    for (size_t i = _entries.size(); i-- > 0;) _entries[i].core->Rewind();
}

} // namespace engine
