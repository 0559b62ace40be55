#pragma once
// Rotations. Euler angles are degrees applied roll (z), then pitch (x), then yaw (y); a positive yaw
// turns +z towards +x and a positive pitch tips +z down towards -y.
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose forward is the given direction and whose up is as close to `up` as possible.
    /// A zero direction gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) {
        float n = Dot(q, q);
        if (n <= 0.0f) return Identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// Normalised linear interpolation along the shorter way (t clamped to 0..1).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation along the shorter way (t clamped to 0..1).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Unit length; a near-zero rotation gives the identity.
    static Quaternion Normalize(Quaternion q) {
        const float sq = Dot(q, q);
        // Most rotations handed on are unit to the last bit already, and dividing by 1 would change nothing.
        if (sq == 1.0f) return q;
        if (sq < 1e-24f) return Identity();
        const float inv = 1.0f / std::sqrt(sq);
        return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
    }

    Quaternion Normalized() const { return Normalize(*this); }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    /// Rotations that differ only in sign or by float noise compare equal.
    bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

} // namespace engine
