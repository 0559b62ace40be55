/*
 * Builds a sequence by chained calls that place tweens, gaps and callbacks on its timeline. Each
 * method looks up the SequenceTween behind the handle and does nothing if there is none, yet still
 * returns the sequence so that the chain goes on. Tweens and callbacks all pass through Add, which
 * tells the TweenSystem when a child has been nested.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"
#include "tween/CallbackTween.h"
#include "tween/SequenceTween.h"

namespace engine {
namespace {
SequenceTween* AsSequence(TweenCore* core) { return dynamic_cast<SequenceTween*>(core); }
} // namespace

Sequence& Sequence::Add(float atSeconds, Tween tween, bool isJoinAnchor) {
    SequenceTween* self = AsSequence(Core());
    if (self == nullptr) return *this;
    TweenCore* child = tween.Core();
    if (child == nullptr) {
        Log::Warning("Sequence: that tween has already ended; nothing was added");
        return *this;
    }
    if (self->Add(*child, atSeconds, isJoinAnchor)) Runtime::Current().GetSystem<TweenSystem>().MarkNested();
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    SequenceTween* self = AsSequence(Core());
    // The duration is read at the time of the call, so appended items follow each other in call
    // order.
    return self != nullptr ? Add(self->duration, tween, true) : *this;
}

Sequence& Sequence::Join(Tween tween) {
    SequenceTween* self = AsSequence(Core());
    return self != nullptr ? Add(static_cast<float>(self->JoinAnchor()), tween, true) : *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) { return Add(atSeconds, tween, true); }

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceTween* self = AsSequence(Core());
    // A started sequence, or a length that is zero, negative or NaN, is ignored without a warning.
    if (self != nullptr && !self->started && seconds > 0.0f) self->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceTween* self = AsSequence(Core())) self->Prepend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    SequenceTween* self = AsSequence(Core());
    return self != nullptr ? InsertCallback(self->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    SequenceTween* self = AsSequence(Core());
    if (self == nullptr) return *this;
    // Checked before the callback tween is made, because the TweenSystem receives it first and
    // would be left holding it if the sequence then refused it.
    if (self->started) {
        Log::Warning("Sequence: cannot add to a sequence that has already started");
        return *this;
    }
    Tween point = Runtime::Current().GetSystem<TweenSystem>().Add(std::make_unique<CallbackTween>(std::move(callback)));
    // Passing false keeps a callback from becoming the join anchor, unlike Append, Join and
    // Insert.
    return Add(atSeconds, point, false);
}

} // namespace engine
