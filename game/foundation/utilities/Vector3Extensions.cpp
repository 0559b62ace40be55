/*
 * Geometry and text helpers for 3D vectors: the closest point on a segment, rotation about an
 * axis, and a labelled text form that DebugLog sends to the log. They work on copies and keep no
 * state.
 */
#include "foundation/utilities/Vector3Extensions.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "foundation/utilities/NumberText.h"

namespace Zubaris::Utilities {

using engine::Vector3;

Vector3 Vector3Extensions::ClosestPointOnLine(Vector3 vPoint, Vector3 vA, Vector3 vB) {
    Vector3 ab = vB - vA;
    float length = ab.Magnitude();
    // Coinciding ends have no direction; returning early avoids dividing by zero.
    if (length <= 0.0f) return vA;
    Vector3 direction = ab / length;
    // Distance along the segment from vA. For vA (0,0,0), vB (10,0,0) and the point (3,4,0) it is
    // 3, giving (3,0,0); a point at x = 12 gives vB.
    float projection = Vector3::Dot(vPoint - vA, direction);
    if (projection <= 0.0f) return vA;
    if (projection >= length) return vB;
    return vA + direction * projection;
}

Vector3 Vector3Extensions::RotateAroundAxis(Vector3 vector, float angle, Vector3 axis) {
    return engine::Quaternion::AngleAxis(angle, axis) * vector;
}

std::string Vector3Extensions::ToNicerString(Vector3 vector, const std::string& vectorName) {
    return vectorName + " x: " + NumberText::Float(vector.x) + " , y: " + NumberText::Float(vector.y) +
           " , z: " + NumberText::Float(vector.z);
}

void Vector3Extensions::DebugLog(Vector3 vector, const std::string& vectorName) {
    engine::Log::Info(ToNicerString(vector, vectorName));
}

} // namespace Zubaris::Utilities
