/*
 * Builds the one-way tween from the start point to a displaced one, which YoyoMover then loops.
 */
#include "foundation/utilities/Yoyo3D.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Zubaris::Utilities {

engine::Tween Yoyo3D::MakeTween() {
    engine::Transform& t = GetTransform();
    engine::Vector3 move = offset;
    if (type == Type::LocalDirectional) {
        // Read once, when the tween is made; turning the object later doesn't change the running
        // path.
        engine::Vector3 axis = direction == Direction::Forward ? t.Forward() : (direction == Direction::Right ? t.Right() : t.Up());
        move = axis * distance;
    }
    return engine::Tweens::LocalMove(t, startPoint + move, time);
}

} // namespace Zubaris::Utilities
