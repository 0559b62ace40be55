/*
 * Creates rotations from angles, axes, directions and bases, blends between them and converts them
 * back to angles. Public angles are in degrees, while half-angles and trigonometry use radians.
 * Since q and -q are the same rotation, the blends, Angle and ToAngleAxis each deal with the sign
 * before using the numbers. Degenerate directions fall back to the identity or a substitute axis
 * instead of dividing by zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// Brings an angle into 0 up to but not including 360; fmod keeps the sign, so -90 needs the added
// turn to become 270.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360 in float, and this turns it into 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

// Expects perpendicular unit columns. Each branch takes the root for a component that is large
// enough to divide by. A half turn about x has diagonal 1, -1, -1 and trace -1, so the second
// branch runs: s = 4, x = 1 and w = 0.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Rotation matrix with columns r, u, f; standard trace-based conversion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        float inv = 1.0f / s;
        q.w = 0.25f * s;
        q.x = (m21 - m12) * inv;
        q.y = (m02 - m20) * inv;
        q.z = (m10 - m01) * inv;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        float inv = 1.0f / s;
        q.w = (m21 - m12) * inv;
        q.x = 0.25f * s;
        q.y = (m01 + m10) * inv;
        q.z = (m02 + m20) * inv;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        float inv = 1.0f / s;
        q.w = (m02 - m20) * inv;
        q.x = (m01 + m10) * inv;
        q.y = 0.25f * s;
        q.z = (m12 + m21) * inv;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        float inv = 1.0f / s;
        q.w = (m10 - m01) * inv;
        q.x = (m02 + m20) * inv;
        q.y = (m12 + m21) * inv;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}

} // namespace

// Turns about z first, then x, then y; EulerAngles undoes exactly this order, so the two must
// change together.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // An axis without direction gives no rotation.
    if (a.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // up is only a hint and need not be perpendicular to forward: this cross product gives right,
    // and the one below rebuilds a true up. For up (0, 1, 0) and forward (0, 0, 1), right is (1,
    // 0, 0).
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any right axis perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
        if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // For opposite vectors the formula at the end would normalise almost nothing, so turn half way
    // round about a perpendicular axis, switching helper axis when the first is parallel to a.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and d is cos, and normalising (sin, 1 + cos) yields the
    // sine and cosine of half the angle. At 90 degrees that is (1, 1), scaled to 0.7071 each.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fmin(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal, as 2 * acos(0.999999) is 0.0028
    // radians. RotateTowards relies on this zero to finish exactly on its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Take the shorter way round: q and -q are the same rotation.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return Normalize(r);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Unit length makes the dot product below the cosine of the angle between the two.
    a = Normalize(a);
    b = Normalize(b);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal rotations make sin(theta) too small to divide by, and a normalised lerp is almost
    // the same there.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The cap at 1 prevents overshoot: with 90 degrees to go and a limit of 30, t is 1/3. A
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

// Each angle comes back in 0..360, so a pitch of -10 reads as 350.
Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    // Rotation matrix entries needed for the yaw * pitch * roll decomposition.
    float r02 = 2.0f * (q.x * q.z + q.y * q.w);
    float r12 = 2.0f * (q.y * q.z - q.x * q.w);
    float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float r10 = 2.0f * (q.x * q.y + q.z * q.w);
    float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float r20 = 2.0f * (q.x * q.z - q.y * q.w);
    float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float sinPitch = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Close to a pitch of 90 degrees either way, both arguments of each atan2 approach 0 and carry
    // no usable angle.
    if (std::fabs(sinPitch) < 0.99999f) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        roll = 0.0f;
        yaw = std::atan2(-r20, r00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Choosing the sign with w >= 0 keeps the angle within 0..180.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    // With almost no rotation there is no axis to recover, so a fixed one is returned.
    axis = s < 1e-6f ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

// Needs a unit quaternion, since nothing here normalises it.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 qv{x, y, z};
    Vector3 t = Vector3::Cross(qv, v) * 2.0f;
    return v + t * w + Vector3::Cross(qv, t);
}

} // namespace engine
