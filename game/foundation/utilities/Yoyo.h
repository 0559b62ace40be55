#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Zubaris::Utilities {

/// Bobs the object along one local axis, back and forth without end, with an in-out sine ease.
class Yoyo : public engine::Component {
public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    Axis axis = Axis::Y;
    float distance = 0.05f;        ///< [Units: m] below the start point
    float time = 3.0f;             ///< [Units: s] one way
    bool independentUpdate = true;  ///< runs on unscaled time
    engine::Vector3 startPoint;
    bool isStartPointManuallySet = false;

    /// Moves the object to `point` and bobs around it from now on.
    void SetStartPoint(engine::Vector3 point);

protected:
    void OnEnable() override;
    /// Stops the bob and puts the object back at its start point, so that the next enable starts from
    /// the same place (a bob stopped mid-way would otherwise creep a little further at every toggle).
    void OnDisable() override;

private:
    engine::Tween _tween;
};

} // namespace Zubaris::Utilities
