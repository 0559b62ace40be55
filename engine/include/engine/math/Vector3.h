/*
 * Provides the 3D float vector that boxes, rays, planes and rotations here are built on, with
 * arithmetic, projection, angle and interpolation helpers. Angle compares two directions without
 * regard to order, and SignedAngle adds a sign from the cross product and a reference axis. Two
 * notions of sameness exist side by side: operator== tolerates small differences, while Identical
 * compares the coordinates directly. Near-zero lengths are caught before division, giving zero
 * vectors or zero angles.
 */
#pragma once
// World axes: y up, +z forward, +x right. A positive yaw turns +z towards +x.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit in both directions, so z is never dropped or filled in with 0 by an unnoticed
    // conversion.
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    // The index is not checked: 0 is x, 1 is y and anything else is z. Callers must keep to 0..2,
    // as the axis loop in Bounds::IntersectRay does.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Lengths up to 1e-5 give zero, not a unit vector; a Ray built from such a direction
        // therefore has a zero direction.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    /// Approximate equality (within about 1e-5), as the game compares positions.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
    /// Bit-for-bit the same coordinates (a cache key or "did it move at all"), where == is too lenient.
    static constexpr bool Identical(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the operands negates the result. With these axes Right x Up is
    // Forward and Up x Forward is Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // A zero vector never reaches the division, since its sq of 0 cannot exceed a square.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 d = target - current;
        float dist = d.Magnitude();
        // Snaps to target when the step would reach it, so repeated calls end exactly there. From
        // (0, 0, 0) to (10, 0, 0) with step 4 the results are 4, 8 and then 10.
        if (dist <= maxDistance || dist == 0.0f) return target;
        return current + d / dist * maxDistance;
    }
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 = 1.5 times the axis, or (3, 0, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < 1e-15f) return Zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part of v along the normal. With a near-zero normal Project gives zero, so v
    // comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Unlike Project, this does not divide by the normal's length, so the normal must be unit. (1,
    // -1, 0) off Up has dot -1 and becomes (1, 1, 0).
    static Vector3 Reflect(Vector3 direction, Vector3 normal) { return direction - normal * (2.0f * Dot(normal, direction)); }
    /// Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // The clamp keeps rounding error from taking the cosine outside acos's domain, which would
        // give NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle in degrees from one direction to another about an axis, with the sign of the turn.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float angle = Angle(from, to);
        // The axis supplies only the sign; the angle is not measured in the plane around it.
        // Forward to Right crosses to Up, so about Up it is +90, matching a positive yaw. A zero
        // dot product leaves the angle positive.
        float s = Dot(axis, Cross(from, to));
        return s < 0.0f ? -angle : angle;
    }
    /// Interpolates directions along the sphere and lengths linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Slerp clamps t to 0..1 and then calls this.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // The turn limit is named in radians, while Angle returns degrees; convert with Mathf::Deg2Rad
    // before passing one to the other.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity);
};

// Lets the scalar stand on the left, forwarding to the member operator so both orders agree.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace engine
