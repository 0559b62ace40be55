/*
 * Turns vectors towards one another and smooths them over time. Direction and length are handled
 * separately: the direction rotates through a quaternion while the length changes linearly.
 * Vectors too short to have a direction fall back to straight-line movement.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Quaternion.h"

namespace engine {

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float la = a.Magnitude(), lb = b.Magnitude();
    // Lengths 2 and 4 at t = 0.5 give 3, whatever the angle between the vectors.
    float length = la + (lb - la) * t;
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    if (d > 0.9999f) return LerpUnclamped(na, nb, t).Normalized() * length;
    Vector3 axis = Cross(na, nb);
    if (axis.SqrMagnitude() < 1e-10f) {
        // Opposite directions: turn about any perpendicular axis.
        axis = Cross(na, std::fabs(na.y) < 0.99f ? Up() : Right());
    }
    float angle = std::acos(d) * Mathf::Rad2Deg * t;
    return (Quaternion::AngleAxis(angle, axis) * na) * length;
}

// The two limits act independently, so the length may reach its target before the direction does.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lc = current.Magnitude(), lt = target.Magnitude();
    float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = std::acos(Mathf::Clamp(Dot(current / lc, target / lt), -1.0f, 1.0f));
    if (angle < 1e-6f) return (target / lt) * length;
    // With 1.5 radians to go and a limit of 0.5, t is 1/3; the cap stops overshoot.
    float t = std::fmin(1.0f, maxRadiansDelta / angle);
    return SlerpUnclamped(current / lc, target / lt, t).Normalized() * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    // Each axis is damped alone, so maxSpeed is passed per component; velocity carries state
    // between calls.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

} // namespace engine
