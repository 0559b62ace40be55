#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace Kelvo::Extensions {

class ColliderExtensions {
public:
    /// Where a ray from `from` towards the collider's position first meets that collider; the
    /// collider's position when the ray does not meet it (for instance from inside it).
    static engine::Vector3 GetClosestPoint(const engine::Collider& collider, engine::Vector3 from);
};

} // namespace Kelvo::Extensions
