#include "foundation/utilities/Yoyo3D.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Zubaris::Utilities {

void Yoyo3D::SetStartPoint(engine::Vector3 point) {
    GetTransform().SetLocalPosition(point);
    startPoint = point;
    isStartPointManuallySet = true;
}

void Yoyo3D::OnEnable() {
    engine::Transform& t = GetTransform();
    if (!isStartPointManuallySet) startPoint = t.LocalPosition();
    engine::Vector3 move = offset;
    if (type == Type::LocalDirectional) {
        engine::Vector3 axis = direction == Direction::Forward ? t.Forward() : (direction == Direction::Right ? t.Right() : t.Up());
        move = axis * distance;
    }
    _tween = engine::Tweens::LocalMove(t, startPoint + move, time)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::InOutSine)
                 .SetUpdate(independentUpdate);
}

void Yoyo3D::OnDisable() {
    _tween.Kill();
    GetTransform().SetLocalPosition(startPoint);
}

} // namespace Zubaris::Utilities
