/*
 * Keeps a sphere's radius and fills in its scaled geometry.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "physics/ColliderGeometry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // NaN, infinite and negative radii all become 0.
    radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::BuildGeometry(ColliderGeometry& g) const {
    const Transform& t = GetTransform();
    Vector3 s = t.LossyScale();
    g.kind = ColliderShape::Sphere;
    g.localCenter = Center();
    // The largest scale keeps the shape a sphere: radius 0.5 with scale (1, -3, 2) gives 1.5.
    g.radius = _radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    g.Place(t);
}

} // namespace engine
