/*
 * Stateless vector maths: projections, distances split into parts along and across a direction,
 * angles, rotations and clamps. The distance and angle helpers that take a direction normalise it
 * first, because the dot products and Reject they build on give true lengths only for a unit
 * vector. The signed variants combine a magnitude from one helper with a sign from another, or
 * measure the turn about the direction.
 */
#include "foundation/extensions/Vector3Extensions.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Kelvo::Extensions {

using engine::Mathf;
using engine::Quaternion;

Vector3 Vector3Extensions::NormalizedDirection(Vector3 a, Vector3 b) {
    Vector3 d = b - a;
    float length = d.Magnitude();
    if (length <= 1e-5f) return Vector3::Zero();
    return d / length;
}

Vector3 Vector3Extensions::Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 Vector3Extensions::Round(Vector3 v) { return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)}; }

Vector3 Vector3Extensions::NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized) {
    // Pass true for isNormalized only with a unit axis. The axis enters the result twice, so one
    // of length 2 would make the result four times too long.
    if (!isNormalized) axisDirection = axisDirection.Normalized();
    return axisDirection * Vector3::Dot(point, axisDirection);
}

Vector3 Vector3Extensions::NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine,
                                              bool isNormalized) {
    if (!isNormalized) lineDirection = lineDirection.Normalized();
    // Projects relative to pointOnLine and then shifts back. For a line along x through (0, 1, 0),
    // the point (3, 5, 0) gives (3, 1, 0).
    return pointOnLine + lineDirection * Vector3::Dot(point - pointOnLine, lineDirection);
}

Vector3 Vector3Extensions::Average(std::span<const Vector3> source) {
    if (source.empty()) return Vector3::Zero();
    Vector3 sum;
    for (Vector3 v : source) sum += v;
    return sum / static_cast<float>(source.size());
}

Vector3 Vector3Extensions::InDirection(Vector3 vector, Vector3 newDirection) {
    return newDirection.Normalized() * vector.Magnitude();
}

Vector3 Vector3Extensions::Reflect(Vector3 inDirection, Vector3 inNormal, float coefficientOfRestitution) {
    Vector3 n = inNormal.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Vector3::Zero();
    // The part along the normal keeps its sign and the part across it flips: with normal (0, 1,
    // 0), (1, 1, 0) becomes (-1, 1, 0).
    return (n * (2.0f * Vector3::Dot(inDirection, n)) - inDirection) * coefficientOfRestitution;
}

float Vector3Extensions::DistanceXZ(Vector3 v1, Vector3 v2) {
    float dx = v1.x - v2.x, dz = v1.z - v2.z;
    return std::sqrt(dx * dx + dz * dz);
}

float Vector3Extensions::SignedDistanceInDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction) {
    return Vector3::Dot(toVector - fromVector, direction.Normalized());
}

float Vector3Extensions::DistanceInDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction) {
    return std::fabs(SignedDistanceInDirection(fromVector, toVector, direction));
}

float Vector3Extensions::SqrDistanceAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction) {
    // Squared length of what remains once the part along the direction is removed; an offset of
    // (3, 4, 0) measured against x gives 16.
    return Reject(toVector - fromVector, direction.Normalized()).SqrMagnitude();
}

float Vector3Extensions::DistanceAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction) {
    return std::sqrt(SqrDistanceAgainstDirection(fromVector, toVector, direction));
}

float Vector3Extensions::SignedDistanceAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction) {
    float along = SignedDistanceInDirection(fromVector, toVector, direction);
    // The size comes from the part across the direction and the sign from the part along it: an
    // offset of (-3, 4, 0) with direction x gives -4.
    return Mathf::Sign(along) * DistanceAgainstDirection(fromVector, toVector, direction);
}

float Vector3Extensions::SignedDirectionAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction) {
    Vector3 d = direction.Normalized();
    // Positive when the two remainders point broadly the same way, negative when they oppose, and
    // zero when they are perpendicular or one vanishes.
    return Vector3::Dot(Reject(fromVector, d), Reject(toVector, d));
}

float Vector3Extensions::DegreesAgainstDirection(Vector3 a, Vector3 b, Vector3 direction) {
    Vector3 d = direction.Normalized();
    Vector3 ra = Reject(a, d), rb = Reject(b, d);
    // A vector almost parallel to the direction leaves a remainder too short to define an angle;
    // the squared limit corresponds to a length of 1e-6.
    if (ra.SqrMagnitude() < 1e-12f || rb.SqrMagnitude() < 1e-12f) return 0.0f;
    return Vector3::Angle(ra, rb);
}

float Vector3Extensions::SignedDegreesAgainstDirection(Vector3 a, Vector3 b, Vector3 direction) {
    Vector3 d = direction.Normalized();
    Vector3 ra = Reject(a, d), rb = Reject(b, d);
    if (ra.SqrMagnitude() < 1e-12f || rb.SqrMagnitude() < 1e-12f) return 0.0f;
    // The direction serves as the turning axis, so reversing it flips the sign of the result.
    return Vector3::SignedAngle(ra, rb, d);
}

Vector3 Vector3Extensions::CreateXZWithDegrees(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    // The angle starts at +z and grows towards +x: 0 gives (0, 0, 1) and 90 about (1, 0, 0).
    // GetYaw measures the same angle back, within -180 to 180.
    return {std::sin(r), 0.0f, std::cos(r)};
}

Vector3 Vector3Extensions::RotateX(Vector3 v, float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Right()) * v; }
Vector3 Vector3Extensions::RotateY(Vector3 v, float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Up()) * v; }
Vector3 Vector3Extensions::RotateZ(Vector3 v, float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Forward()) * v; }

float Vector3Extensions::GetPitch(Vector3 v) {
    float flat = std::sqrt(v.x * v.x + v.z * v.z);
    // The minus sign makes upward vectors negative: (0, 1, 1) gives -45. Using atan2 also handles
    // a vertical vector, where the flat length is zero.
    return -std::atan2(v.y, flat) * Mathf::Rad2Deg;
}

float Vector3Extensions::GetYaw(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

Vector3 Vector3Extensions::DirectionFromPitchAndYaw(float pitch, float yaw, float roll) {
    return Quaternion::Euler(pitch, yaw, roll) * Vector3::Forward();
}

float Vector3Extensions::AngleDirection(Vector3 forward, Vector3 targetDir, Vector3 up) {
    // With forward (0, 0, 1) and up (0, 1, 0) the cross product is (-1, 0, 0), so a target towards
    // +x gives -1 and one towards -x gives 1.
    float dir = Vector3::Dot(Vector3::Cross(forward, up), targetDir);
    if (dir > 0.0f) return 1.0f;
    if (dir < 0.0f) return -1.0f;
    return 0.0f;
}

Vector3 Vector3Extensions::ClampMagnitudeInDirection(Vector3 vector, Vector3 direction, float clampValue) {
    Vector3 d = direction.Normalized();
    float along = Vector3::Dot(vector, d);
    // Adds only the correction along the direction, leaving the rest unchanged: (5, 2, 0) along x
    // with a limit of 3 becomes (3, 2, 0). The limit must not be negative, or the range would be
    // reversed.
    return vector + d * (Mathf::Clamp(along, -clampValue, clampValue) - along);
}

Vector3 Vector3Extensions::AddMagnitude(Vector3 vec, float magnitudeOffset) {
    float length = vec.Magnitude();
    if (length <= 0.0f) return Vector3::Zero();
    // An offset below minus the length makes the factor negative and reverses the vector: length 2
    // with offset -3 scales by -0.5.
    return vec * ((length + magnitudeOffset) / length);
}

bool Vector3Extensions::NearlyEqual(Vector3 a, Vector3 b, float maxDifference) {
    // Lets practically identical vectors pass even when maxDifference is 0, which the strict
    // comparisons below would reject.
    if ((a - b).SqrMagnitude() < 1e-10f) return true;
    return Difference(a.x, b.x) < maxDifference && Difference(a.y, b.y) < maxDifference &&
           Difference(a.z, b.z) < maxDifference;
}

} // namespace Kelvo::Extensions
