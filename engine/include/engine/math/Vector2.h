/*
 * Provides the 2D float vector with its arithmetic, interpolation and angle helpers. Values are
 * passed and returned by copy, and only the compound assignments and Normalize change the object
 * itself. Operations that divide by a length handle the near-zero case first, and interpolation is
 * clamped unless the name says otherwise.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A vector no longer than 1e-5 has no dependable direction and becomes zero, so callers
        // cannot assume the result has unit length.
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    /// Approximate equality, as the game compares positions.
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // std::fmin and std::fmax return the other operand when one is NaN, so a single NaN component
    // does not spread.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Comparing squares avoids a square root for short vectors. (3, 4) limited to 2.5 has sq
        // 25 > 6.25, is divided by 5 and becomes (1.5, 2).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        Vector2 d = target - current;
        float dist = d.Magnitude();
        // Returning target itself prevents overshoot and lands exactly on it. The zero test
        // matters for a negative maxDistance, which otherwise moves away from the target and would
        // divide by zero here.
        if (dist <= maxDistance || dist == 0.0f) return target;
        return current + d / dist * maxDistance;
    }
    /// Unsigned angle in degrees between two directions.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        // A near-zero input has no direction, so the angle is reported as 0.
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1, for which acos would return NaN; the clamp
        // prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Signed angle in degrees, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product gives the turn: Right to Up is 1 and yields +90, Up to Right is -1
        // and yields -90. Exactly opposite directions give 0, which Sign treats as positive, so
        // the result is 180.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
