#pragma once
// A movement preset of the 3D resource models: the jump out of the source, the wait on the ground and the
// arc to the target.
#include "engine/math/Vector3.h"

struct CollectableMovementData {
    float fallDownTime = 0.5f;       ///< [Units: s] the jump out [Limit: > 0]
    float moveToTargetSpeed = 2.0f;  ///< flight progress per second; the flight takes 1 / speed s [Limit: > 0]
    float waitOnGround = 0.3f;       ///< [Units: s] between landing and the landing action [Limit: >= 0]
    bool scaleDown = false;          ///< scale towards scaleTarget during the flight
    engine::Vector3 scaleTarget = engine::Vector3::One() * 0.3f;
};
