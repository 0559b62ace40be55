#include "foundation/utilities/Yoyo.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Zubaris::Utilities {

void Yoyo::SetStartPoint(engine::Vector3 point) {
    GetTransform().SetLocalPosition(point);
    startPoint = point;
    isStartPointManuallySet = true;
}

void Yoyo::OnEnable() {
    engine::Transform& t = GetTransform();
    if (!isStartPointManuallySet) startPoint = t.LocalPosition();
    float end = startPoint[static_cast<int>(axis)] - distance;
    switch (axis) {
        case Axis::X: _tween = engine::Tweens::LocalMoveX(t, end, time); break;
        case Axis::Y: _tween = engine::Tweens::LocalMoveY(t, end, time); break;
        case Axis::Z: _tween = engine::Tweens::LocalMoveZ(t, end, time); break;
    }
    _tween.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetUpdate(independentUpdate);
}

void Yoyo::OnDisable() {
    _tween.Kill();
    GetTransform().SetLocalPosition(startPoint);
}

} // namespace Zubaris::Utilities
