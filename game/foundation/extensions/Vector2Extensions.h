#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kelvo::Extensions {

class Vector2Extensions {
public:
    static constexpr engine::Vector2 SetX(engine::Vector2 v, float value) { return {value, v.y}; }
    static constexpr engine::Vector2 SetY(engine::Vector2 v, float value) { return {v.x, value}; }
    /// (x, y, z).
    static constexpr engine::Vector3 SetZ(engine::Vector2 v, float z) { return {v.x, v.y, z}; }
    /// Turned counter-clockwise by the angle in degrees.
    static engine::Vector2 Rotate(engine::Vector2 vector, float angleInDegrees);
};

} // namespace Kelvo::Extensions
