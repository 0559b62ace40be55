/*
 * Builds the one-way tween along a single local axis; YoyoMover adds the looping and easing.
 */
#include "foundation/utilities/Yoyo.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Zubaris::Utilities {

engine::Tween Yoyo::MakeTween() {
    engine::Transform& t = GetTransform();
    // The axis value doubles as the component index. A start of 1.0 and a distance of 0.05 end at
    // 0.95; a negative distance moves the other way.
    float end = startPoint[static_cast<int>(axis)] - distance;
    switch (axis) {
        case Axis::X: return engine::Tweens::LocalMoveX(t, end, time);
        case Axis::Z: return engine::Tweens::LocalMoveZ(t, end, time);
        case Axis::Y:
        default: return engine::Tweens::LocalMoveY(t, end, time);
    }
}

} // namespace Zubaris::Utilities
