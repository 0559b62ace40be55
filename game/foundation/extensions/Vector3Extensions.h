#pragma once
// The extension library's vector helpers (carried with the game; the enemy units take their ground-plane
// positions and distances from XZ and DistanceXZ). Directions are normalised inside the helpers that say so.
#include <array>
#include <span>

#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kelvo::Extensions {

using engine::Vector2;
using engine::Vector3;

class Vector3Extensions {
public:
    static constexpr Vector3 half{0.5f, 0.5f, 0.5f};

    static constexpr Vector3 SetX(Vector3 v, float value) { return {value, v.y, v.z}; }
    static constexpr Vector3 SetY(Vector3 v, float value) { return {v.x, value, v.z}; }
    static constexpr Vector3 SetZ(Vector3 v, float value) { return {v.x, v.y, value}; }
    static constexpr Vector3 AddX(Vector3 v, float value) { return {v.x + value, v.y, v.z}; }
    static constexpr Vector3 AddY(Vector3 v, float value) { return {v.x, v.y + value, v.z}; }
    static constexpr Vector3 AddZ(Vector3 v, float value) { return {v.x, v.y, v.z + value}; }
    static constexpr Vector2 XY(Vector3 v) { return {v.x, v.y}; }
    static constexpr Vector2 XZ(Vector3 v) { return {v.x, v.z}; }
    /// A 2D vector laid on the ground plane: (x, 0, y).
    static constexpr Vector3 XZ(Vector2 v) { return {v.x, 0.0f, v.y}; }
    static constexpr Vector3 FromTo(Vector3 a, Vector3 b) { return b - a; }
    /// (b - a) normalised; zero when its length is 1e-5 or less.
    static Vector3 NormalizedDirection(Vector3 a, Vector3 b);
    static Vector3 Reciprocal(Vector3 v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }
    static Vector3 Invert(Vector3 v) { return Reciprocal(v); }
    static Vector3 Abs(Vector3 v);
    /// projectedVector * dot(vector, projectedVector); the second vector is taken as unit length.
    static constexpr Vector3 Project(Vector3 vector, Vector3 projectedVector) {
        return projectedVector * Vector3::Dot(vector, projectedVector);
    }
    static constexpr Vector3 Reject(Vector3 vector, Vector3 rejectedVector) {
        return vector - rejectedVector * Vector3::Dot(vector, rejectedVector);
    }
    /// The point moved along the plane's normal onto the plane.
    static Vector3 ProjectOnPlane(Vector3 vector, const engine::Plane& plane) { return plane.ClosestPointOnPlane(vector); }
    /// Each component to the nearest whole number, halves to the even neighbour.
    static Vector3 Round(Vector3 vector);
    static Vector3 NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized = false);
    static Vector3 NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine, bool isNormalized = false);
    /// The mean; the zero vector for an empty sequence.
    static Vector3 Average(std::span<const Vector3> source);
    static constexpr std::array<float, 3> AsEnumerable(Vector3 v) { return {v.x, v.y, v.z}; }
    /// Same length along `newDirection` (zero when that has no length).
    static Vector3 InDirection(Vector3 vector, Vector3 newDirection);
    /// The mirror image of inDirection about the normal's line, times the coefficient; zero when the
    /// normal has no length.
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal, float coefficientOfRestitution = 1.0f);
    static constexpr float SqrDistance(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }
    static float DistanceXZ(Vector3 v1, Vector3 v2);
    static float SignedDistanceInDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction);
    static float DistanceInDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction);
    static float SqrDistanceAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction);
    static float DistanceAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction);
    /// DistanceAgainstDirection with the sign of the part along the direction.
    static float SignedDistanceAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction);
    /// Dot product of the two vectors after removing their parts along the direction.
    static float SignedDirectionAgainstDirection(Vector3 fromVector, Vector3 toVector, Vector3 direction);
    /// Angle in degrees between a and b with their parts along the direction removed (0 when either
    /// becomes zero); the signed form has the sign of the turn about the direction.
    static float DegreesAgainstDirection(Vector3 a, Vector3 b, Vector3 direction);
    static float SignedDegreesAgainstDirection(Vector3 a, Vector3 b, Vector3 direction);
    /// (sin, 0, cos) of the angle in degrees.
    static Vector3 CreateXZWithDegrees(float degrees);
    static constexpr Vector3 RotateRight90(Vector3 v) { return {v.z, v.y, -v.x}; }
    static constexpr Vector3 RotateLeft90(Vector3 v) { return {-v.z, v.y, v.x}; }
    static Vector3 RotateX(Vector3 v, float degrees);
    static Vector3 RotateY(Vector3 v, float degrees);
    static Vector3 RotateZ(Vector3 v, float degrees);
    /// -atan2(y, length in x-z), degrees.
    static float GetPitch(Vector3 v);
    /// atan2(x, z), degrees.
    static float GetYaw(Vector3 v);
    /// (pitch, yaw).
    static Vector2 GetPitchAndYaw(Vector3 v) { return {GetPitch(v), GetYaw(v)}; }
    /// The forward axis turned by those Euler angles (degrees).
    static Vector3 DirectionFromPitchAndYaw(float pitch, float yaw, float roll = 0.0f);
    /// 1, -1 or 0: the sign of dot(cross(forward, up), targetDir).
    static float AngleDirection(Vector3 forward, Vector3 targetDir, Vector3 up);
    /// The vector with its component along `direction` clamped to [-clampValue, clampValue].
    static Vector3 ClampMagnitudeInDirection(Vector3 vector, Vector3 direction, float clampValue);
    /// Lengthened by the offset along itself; zero for a zero vector.
    static Vector3 AddMagnitude(Vector3 vec, float magnitudeOffset);
    static bool NearlyEqual(Vector3 a, Vector3 b, float maxDifference);
    static float Difference(float a, float b) { return a > b ? a - b : b - a; }
};

} // namespace Kelvo::Extensions
