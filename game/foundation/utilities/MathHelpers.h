#pragma once
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class MathHelpers {
public:
    /// (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2; t is not clamped.
    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    /// (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3; t is not clamped.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                     engine::Vector3 p3);
    /// A random point of the ground plane in a ring sector around `center`. The radius is drawn first
    /// (uniform, both ends possible, only when minRadius < maxRadius, else minRadius), then the angle
    /// in degrees (likewise from minAngle); angle 0 points along +z and positive angles turn to +x.
    static engine::Vector3 GetRandomPositionFromPartialDonut(engine::Vector3 center, float minAngle, float maxAngle,
                                                             float minRadius, float maxRadius);
};

} // namespace Zubaris::Utilities
