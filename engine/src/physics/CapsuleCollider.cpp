/*
 * Keeps a capsule's radius, height and axis and turns them, with the transform, into world
 * geometry. Setters replace non-finite or negative sizes with 0 and report only real changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "physics/ColliderGeometry.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::isfinite(height) ? std::max(height, 0.0f) : 0.0f;
    if (height == _height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    if (axis == _direction) return;
    _direction = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildGeometry(ColliderGeometry& g) const {
    const Transform& t = GetTransform();
    Vector3 s = t.LossyScale();
    int ax = static_cast<int>(_direction);
    float along = std::fabs(s[ax]);
    // The larger cross scale is used for both directions, so the section stays round.
    float across = std::max(std::fabs(s[(ax + 1) % 3]), std::fabs(s[(ax + 2) % 3]));
    g.kind = ColliderShape::Capsule;
    g.axis = ax;
    g.localCenter = Center();
    g.radius = _radius * across;
    // The height includes both caps: height 2 and radius 0.5 at scale 1 give 0.5. A height below
    // twice the radius gives 0, a sphere.
    float halfSegment = std::max(0.0f, 0.5f * _height * along - g.radius);
    g.localSegment = Vector3();
    g.localSegment[ax] = halfSegment;
    g.Place(t);
}

} // namespace engine
