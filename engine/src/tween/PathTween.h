#pragma once
// Follows a path from the start position through waypoints, at even speed along the path: each
// stretch is measured with `resolution` samples and the progress is a share of the total length.
// With look-ahead on, the rotation faces the point a given share of the path ahead.
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "tween/TweenCore.h"

namespace engine {

class PathTween final : public TweenCore {
public:
    PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
              std::function<void(Quaternion)> rotationSetter, std::vector<Vector3> waypoints, PathType type,
              int resolution);

    /// Point at a share (0..1) of the path's length; public for tests of the path shape.
    Vector3 PointAt(float share) const;

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return _length; }

private:
    Vector3 SegmentPoint(int segment, float u) const;

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    std::function<void(Quaternion)> _rotationSetter;
    std::vector<Vector3> _waypoints;
    PathType _type;
    int _resolution;

    // Made when the tween starts, in storage reserved at creation.
    std::vector<Vector3> _points;  // start, then the waypoints
    std::vector<float> _lengths;   // cumulative length at each sample; resolution samples per stretch
    float _length = 0.0f;
    Vector3 _lastDirection;  // the look direction last set: straight stretches set it only once
};

} // namespace engine
