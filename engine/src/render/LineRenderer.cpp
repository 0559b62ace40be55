/*
 * Stores the points of a line and hands them out in world space or as a local box. _useWorldSpace
 * decides whether the stored points are already world positions or must pass through the
 * transform.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(count, 0);
    // New points repeat the last one, so growing from 2 to 4 adds no visible stretch until they
    // are set. A negative count empties the line.
    Vector3 fill = _positions.empty() ? Vector3::Zero() : _positions.back();
    _positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("LineRenderer '" + Name() + "': position index " + std::to_string(index) + " is out of range");
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::Zero();
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::WorldPositions(std::vector<Vector3>& out) const {
    out.clear();
    if (_useWorldSpace) {
        out = _positions;
        return;
    }
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (const Vector3& p : _positions) out.push_back(m.MultiplyPoint3x4(p));
}

Bounds LineRenderer::LocalBounds() const {
    if (_positions.empty()) return Bounds();
    // World-space points are carried back into the object's space so that WorldBounds() holds.
    std::vector<Vector3> pts = _positions;
    if (_useWorldSpace) {
        Matrix4x4 inv = GetTransform().WorldToLocalMatrix();
        for (Vector3& p : pts) p = inv.MultiplyPoint3x4(p);
    }
    // Starting at the first point with no size keeps the local origin out of the box unless the
    // line reaches it.
    Bounds b(pts[0], Vector3::Zero());
    for (const Vector3& p : pts) b.Encapsulate(p);
    b.Expand(std::max(_startWidth, _endWidth));
    return b;
}

} // namespace engine
