#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Zubaris::Utilities {

/// Moves the object back and forth between its start point and an offset, without end, with an in-out
/// sine ease: a fixed offset, or `distance` along the object's own forward, right or up direction.
class Yoyo3D : public engine::Component {
public:
    enum class Type : int { WorldPositionTranslate = 0, LocalDirectional = 1 };
    enum class Direction : int { Forward = 0, Right = 1, Up = 2 };

    Type type = Type::WorldPositionTranslate;
    Direction direction = Direction::Forward;
    engine::Vector3 offset;
    float distance = 0.0f;
    float time = 3.0f;             ///< [Units: s] one way
    bool independentUpdate = true;  ///< runs on unscaled time
    bool isStartPointManuallySet = false;
    engine::Vector3 startPoint;

    void SetStartPoint(engine::Vector3 point);

protected:
    void OnEnable() override;
    /// Stops and returns to the start point (see Yoyo::OnDisable).
    void OnDisable() override;

private:
    engine::Tween _tween;
};

} // namespace Zubaris::Utilities
