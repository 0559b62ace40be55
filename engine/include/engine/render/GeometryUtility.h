#pragma once
// Frustum tests for the game's own visibility checks (is a unit on screen).
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    /// Planes of a view-projection matrix (clip depth -1..1): left, right, bottom, top, near, far,
    /// normals pointing inwards.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& viewProjection);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    /// True unless the box lies wholly outside one of the planes.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

} // namespace engine
