/*
 * Runs the looping tween between enable and disable, around a start point kept in local space.
 */
#include "foundation/utilities/YoyoMover.h"

#include "engine/core/Transform.h"

namespace Zubaris::Utilities {

void YoyoMover::SetStartPoint(engine::Vector3 point) {
    GetTransform().SetLocalPosition(point);
    startPoint = point;
    // Makes OnEnable keep this point and not read the current position.
    isStartPointManuallySet = true;
}

void YoyoMover::OnEnable() {
    if (!isStartPointManuallySet) startPoint = GetTransform().LocalPosition();
    // Comes after the start point is settled, because the derived movers compute their target from
    // it.
    _tween = MakeTween();
    _tween.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetUpdate(independentUpdate);
}

void YoyoMover::OnDisable() {
    // Killed first, so the tween can't move the object off the start point again.
    _tween.Kill();
    GetTransform().SetLocalPosition(startPoint);
}

} // namespace Zubaris::Utilities
