#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Each plane is a sum or difference of the last row and one other row of the matrix.
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    auto make = [](Vector4 v) {
        Vector3 n(v.x, v.y, v.z);
        float len = n.Magnitude();
        if (len < 1e-12f) return Plane(Vector3::Up(), 0.0f);
        Plane p;
        p.normal = n / len;
        p.distance = v.w / len;
        return p;
    };
    auto add = [](Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); };
    auto sub = [](Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); };
    return {make(add(r3, r0)), make(sub(r3, r0)), make(add(r3, r1)),
            make(sub(r3, r1)), make(add(r3, r2)), make(sub(r3, r2))};
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) { return camera.FrustumPlanes(); }

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The box corner farthest along the normal: if even it is behind the plane, the box is out.
        float reach = std::fabs(p.normal.x) * bounds.extents.x + std::fabs(p.normal.y) * bounds.extents.y +
                      std::fabs(p.normal.z) * bounds.extents.z;
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

} // namespace engine
