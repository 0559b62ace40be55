/*
 * Records where a moving object has been as time-stamped world positions, and turns them into
 * local-space bounds.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts afresh instead of bridging the gap.
    _points.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    // Expiry runs before the _emitting check, so a trail that stopped emitting still fades out.
    std::erase_if(_points, [&](const Point& p) { return now - p.time > _time; });
    if (!_emitting) return;
    Vector3 pos = GetTransform().Position();
    // Below the minimum distance the last point only has its time renewed, so an object at rest
    // keeps one live point.
    if (_points.empty() || Vector3::Distance(_points.back().position, pos) >= _minVertexDistance)
        _points.push_back({pos, now});
    else
        _points.back().time = now;
}

Bounds TrailRenderer::LocalBounds() const {
    Matrix4x4 inv = GetTransform().WorldToLocalMatrix();
    Bounds b;
    for (size_t i = 0; i < _points.size(); ++i) {
        Vector3 p = inv.MultiplyPoint3x4(_points[i].position);
        if (i == 0) b = Bounds(p, Vector3::Zero());
        else b.Encapsulate(p);
    }
    // The points have no thickness, so the wider end is added.
    b.Expand(std::max(_startWidth, _endWidth));
    return b;
}

} // namespace engine
