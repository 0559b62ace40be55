#pragma once
#include "foundation/utilities/YoyoMover.h"

namespace Zubaris::Utilities {

/// Moves the object between its start point and an offset, without end: a fixed offset, or
/// `distance` along the object's own forward, right or up direction.
class Yoyo3D : public YoyoMover {
public:
    enum class Type : int { WorldPositionTranslate = 0, LocalDirectional = 1 };
    enum class Direction : int { Forward = 0, Right = 1, Up = 2 };

    Type type = Type::WorldPositionTranslate;
    Direction direction = Direction::Forward;
    engine::Vector3 offset;
    float distance = 0.0f;

protected:
    engine::Tween MakeTween() override;
};

} // namespace Zubaris::Utilities
