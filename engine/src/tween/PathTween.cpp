/*
 * Moves a value along straight stretches or a Catmull-Rom curve at even speed. Startup has to run
 * first: it builds the points from the current position and a table of running lengths at evenly
 * spaced samples. Apply then hands the eased progress to PointAt, which looks up the matching
 * distance in that table and lets SegmentPoint compute the position. With look-ahead on, Apply
 * also sets a rotation from a second lookup further along.
 */
#include "tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

PathTween::PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     std::function<void(Quaternion)> rotationSetter, std::vector<Vector3> waypoints, PathType type,
                     int resolution)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _rotationSetter(std::move(rotationSetter)),
      _waypoints(std::move(waypoints)),
      _type(type),
      _resolution(resolution < 1 ? 1 : resolution) {
    // One extra point is for the start and one extra length for the leading 0, so Startup can fill
    // both without allocating.
    _points.reserve(_waypoints.size() + 1);
    _lengths.reserve(_waypoints.size() * static_cast<size_t>(_resolution) + 1);
}

// u runs from 0 at point `segment` to 1 at the next one, for both path types; `segment` + 1 must
// be a valid index.
Vector3 PathTween::SegmentPoint(int segment, float u) const {
    const Vector3& p1 = _points[static_cast<size_t>(segment)];
    const Vector3& p2 = _points[static_cast<size_t>(segment) + 1];
    if (_type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // Catmull-Rom through every point; the ends are extended by mirroring their neighbours.
    const int last = static_cast<int>(_points.size()) - 1;
    Vector3 p0 = segment > 0 ? _points[static_cast<size_t>(segment) - 1] : p1 * 2.0f - p2;
    Vector3 p3 = segment + 2 <= last ? _points[static_cast<size_t>(segment) + 2] : p2 * 2.0f - p1;
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void PathTween::Startup() {
    _points.clear();
    Vector3 start = _getter();
    _points.push_back(start);
    for (const Vector3& w : _waypoints) _points.push_back(relative ? start + w : w);
    // A zero vector has a dot product of 0 with any direction, so the first look direction after a
    // start is not skipped as unchanged.
    _lastDirection = Vector3::Zero();
    _lengths.clear();
    _lengths.push_back(0.0f);
    _length = 0.0f;
    const int segments = static_cast<int>(_points.size()) - 1;
    Vector3 previous = start;
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= _resolution; ++i) {
            Vector3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(_resolution));
            _length += Vector3::Distance(previous, p);
            _lengths.push_back(_length);
            previous = p;
        }
    }
}

Vector3 PathTween::PointAt(float share) const {
    if (_points.size() < 2) return _points.empty() ? Vector3::Zero() : _points.front();
    share = Mathf::Clamp01(share);
    if (_length <= 0.0f) return _points.front();
    float distance = share * _length;
    // The sample stretch holding the distance, then the share within it.
    auto it = std::lower_bound(_lengths.begin(), _lengths.end(), distance);
    // A distance of 0 finds the first entry, which has no stretch before it, so the first stretch
    // is used.
    size_t index = it == _lengths.begin() ? 1 : static_cast<size_t>(it - _lengths.begin());
    if (index >= _lengths.size()) index = _lengths.size() - 1;
    float a = _lengths[index - 1];
    float b = _lengths[index];
    float within = b > a ? (distance - a) / (b - a) : 0.0f;
    size_t sample = index - 1;  // 0-based sample stretch
    int segment = static_cast<int>(sample / static_cast<size_t>(_resolution));
    // With resolution 10, sample 13 and within 0.8 give segment 1 and u = (3 + 0.8) / 10 = 0.38.
    float u = (static_cast<float>(sample % static_cast<size_t>(_resolution)) + within) / static_cast<float>(_resolution);
    return SegmentPoint(segment, u);
}

void PathTween::Apply(float eased, int loopIndex) {
    if (_points.empty()) return;
    Vector3 offset;
    int increments = Increments(loopIndex);
    // Each increment shifts the whole path by its end minus its start, so one pass begins where
    // the one before ended.
    if (increments != 0) offset = (_points.back() - _points.front()) * static_cast<float>(increments);
    Vector3 point = PointAt(eased) + offset;
    _setter(point);
    if (lookAhead < 0.0f || !_rotationSetter) return;
    float ahead = Mathf::Clamp01(eased + lookAhead);
    Vector3 direction = PointAt(ahead) + offset - point;
    if (direction.SqrMagnitude() < 1e-10f) {
        // At the very end, keep facing along the last stretch.
        direction = PointAt(1.0f) - PointAt(std::fmax(0.0f, 1.0f - lookAhead));
    }
    // With a look-ahead of 0 or a path without length there is nothing to face, and the rotation
    // stays as it is.
    if (direction.SqrMagnitude() < 1e-10f) return;
    direction = direction.Normalized();
    // The comparison is with the direction last set, not last computed, so a slow turn adds up
    // until it is written.
    if (Vector3::Dot(direction, _lastDirection) > 0.9999999f) return;
    _lastDirection = direction;
    _rotationSetter(Quaternion::LookRotation(direction, lookUp));
}

} // namespace engine
