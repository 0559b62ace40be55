#pragma once
#include "foundation/utilities/YoyoMover.h"

namespace Zubaris::Utilities {

/// Bobs the object along one local axis, `distance` below its start point and back, without end.
class Yoyo : public YoyoMover {
public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    Axis axis = Axis::Y;
    float distance = 0.05f;  ///< [Units: m]

protected:
    engine::Tween MakeTween() override;
};

} // namespace Zubaris::Utilities
