#pragma once
#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace Kelvo::Extensions {

class BoundsExtensions {
public:
    /// Centre and size interpolated, the factor clamped to [0, 1].
    static engine::Bounds Lerp(const engine::Bounds& start, const engine::Bounds& end, float lerp);
    /// Centre and size each moved towards the target by at most the step.
    static engine::Bounds MoveTowards(const engine::Bounds& start, const engine::Bounds& end, float maxDistanceDelta);
    static engine::Bounds MoveTowards(const engine::Bounds& start, const engine::Bounds& end, float maxPositionDelta,
                                      float maxSizeDelta);
    static engine::Bounds CreateMinMax(engine::Vector3 min, engine::Vector3 max);
    /// The smallest box holding every point; the zero box for none.
    static engine::Bounds CreateEncapsulating(std::span<const engine::Vector3> vectors);
    /// The smallest box holding every box; the zero box for none.
    static engine::Bounds CreateEncapsulating(std::span<const engine::Bounds> allBounds);
    /// The eight corners, starting at the minimum corner (x varies fastest, then y, then z).
    static std::array<engine::Vector3, 8> GetVertices(const engine::Bounds& bounds);
    /// A uniform random point inside, drawn x, y, z.
    static engine::Vector3 GetRandomPointInBounds(const engine::Bounds& bounds);
    /// Slab test of the line through the two points; the distances run along the normalised direction
    /// from startPoint (negative when the box lies partly behind it).
    static bool IntersectRay(const engine::Bounds& bounds, engine::Vector3 startPoint, engine::Vector3 endPoint,
                             float& inDistance, float& outDistance);
    static bool IntersectRay(const engine::Bounds& bounds, const engine::Ray& ray, float& inDistance, float& outDistance);
};

} // namespace Kelvo::Extensions
