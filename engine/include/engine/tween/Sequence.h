#pragma once
// A timeline of tweens and callbacks that plays as one tween (made by Tweens::CreateSequence()).
// Build it right after creating it, before its first update; tweens added to it stop running on
// their own and are driven by the sequence (their delays become part of their place on the timeline,
// endless loops are cut to one). Sequence settings (ease over the whole timeline, loops, delay,
// update type, callbacks) come from Tween.
// Nested tweens read their start values when the timeline first reaches them, so a later step
// starts from where an earlier one left the object. Callbacks run when the timeline passes them going
// forward, in timeline order (ties in the order they were added). A sequence ends silently, as a
// tween does with its target, once the target of any nested tween is destroyed.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds a tween at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Adds a tween at the start of the last tween added with Append, Join or Insert.
    Sequence& Join(Tween tween);
    /// Adds a tween at a time (seconds) of the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    /// Adds an empty stretch at the end.
    Sequence& AppendInterval(float seconds);
    /// Moves everything later by the given seconds.
    Sequence& PrependInterval(float seconds);
    /// A call at the end of the timeline as it stands.
    Sequence& AppendCallback(Callback callback);
    /// A call at a time of the timeline.
    Sequence& InsertCallback(float atSeconds, Callback callback);

private:
    friend class Tweens;
    explicit Sequence(Tween t) : Tween(t) {}
    Sequence& Add(float atSeconds, Tween tween, bool isJoinAnchor);
};

} // namespace engine
