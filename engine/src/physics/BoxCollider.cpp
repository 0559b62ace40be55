/*
 * Keeps a box collider's size and turns it, with the transform, into world geometry, reporting
 * real changes through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "physics/ColliderGeometry.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    for (int i = 0; i < 3; ++i) size[i] = std::isfinite(size[i]) ? std::max(size[i], 0.0f) : 0.0f;
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider::BuildGeometry(ColliderGeometry& g) const {
    const Transform& t = GetTransform();
    g.kind = ColliderShape::Box;
    g.localCenter = Center();
    g.scaledHalf = Vector3::Scale(_size * 0.5f, t.LossyScale());
    // Place reads the kind, centre and half size, so it comes last.
    g.Place(t);
}

} // namespace engine
