#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

/// What a ray or sphere cast hit. The collider pointer is valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    /// Where the ray (or the swept sphere) touched the collider's surface.
    Vector3 point;
    /// Surface normal at the point, facing the caster.
    Vector3 normal;
    /// Distance travelled along the ray to the hit. [Units: m]
    float distance = 0.0f;
};

} // namespace engine
