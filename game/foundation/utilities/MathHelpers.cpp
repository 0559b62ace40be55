/*
 * Evaluates Bezier curves as weighted sums of their control points and picks random points in a
 * flat ring sector.
 */
#include "foundation/utilities/MathHelpers.h"

#include <cmath>

#include "engine/random/Random.h"

namespace Zubaris::Utilities {

using engine::Vector3;

// The weights add up to 1; t = 0 gives p0 and t = 1 gives p2.
Vector3 MathHelpers::CalculateQuadraticBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 MathHelpers::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 MathHelpers::GetRandomPositionFromPartialDonut(Vector3 center, float minAngle, float maxAngle, float minRadius,
                                                       float maxRadius) {
    // The order of the two draws is part of the contract: a shared sequence gives the radius first.
    float radius = minRadius < maxRadius ? engine::Random::Range(minRadius, maxRadius) : minRadius;
    // Equal or reversed limits draw nothing, so the shared sequence advances less.
    float angle = minAngle < maxAngle ? engine::Random::Range(minAngle, maxAngle) : minAngle;
    float radians = angle * engine::Mathf::Deg2Rad;
    // Angle 90 with radius 2 lands at center + (2, 0, 0); the height is the center's.
    return center + Vector3(std::sin(radians), 0.0f, std::cos(radians)) * radius;
}

} // namespace Zubaris::Utilities
