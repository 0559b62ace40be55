/*
 * Helpers that build, blend, sample and ray-test axis-aligned boxes. Both IntersectRay overloads
 * end in SlabTest, which narrows one distance interval axis by axis.
 */
#include "foundation/extensions/BoundsExtensions.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/random/Random.h"

namespace Kelvo::Extensions {

using engine::Bounds;
using engine::Vector3;

Bounds BoundsExtensions::Lerp(const Bounds& start, const Bounds& end, float lerp) {
    // Centre and size are blended separately.
    return Bounds(Vector3::Lerp(start.center, end.center, lerp), Vector3::Lerp(start.Size(), end.Size(), lerp));
}

Bounds BoundsExtensions::MoveTowards(const Bounds& start, const Bounds& end, float maxDistanceDelta) {
    return MoveTowards(start, end, maxDistanceDelta, maxDistanceDelta);
}

Bounds BoundsExtensions::MoveTowards(const Bounds& start, const Bounds& end, float maxPositionDelta, float maxSizeDelta) {
    return Bounds(Vector3::MoveTowards(start.center, end.center, maxPositionDelta),
                  Vector3::MoveTowards(start.Size(), end.Size(), maxSizeDelta));
}

Bounds BoundsExtensions::CreateMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

Bounds BoundsExtensions::CreateEncapsulating(std::span<const Vector3> vectors) {
    if (vectors.empty()) return Bounds();
    // Starts as a zero-size box on the first point, so that only the given points shape the
    // result.
    Bounds b(vectors[0], Vector3::Zero());
    for (Vector3 v : vectors.subspan(1)) b.Encapsulate(v);
    return b;
}

Bounds BoundsExtensions::CreateEncapsulating(std::span<const Bounds> allBounds) {
    if (allBounds.empty()) return Bounds();
    Bounds b = allBounds[0];
    for (const Bounds& other : allBounds.subspan(1)) b.Encapsulate(other);
    return b;
}

std::array<Vector3, 8> BoundsExtensions::GetVertices(const Bounds& bounds) {
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the high side of x, y and z: vertex 5 is (hi.x, lo.y,
        // hi.z).
        out[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
    return out;
}

Vector3 BoundsExtensions::GetRandomPointInBounds(const Bounds& bounds) {
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    float x = engine::Random::Range(lo.x, hi.x);
    float y = engine::Random::Range(lo.y, hi.y);
    float z = engine::Random::Range(lo.z, hi.z);
    return {x, y, z};
}

namespace {
// On a hit, gives the distances at which the line enters and leaves the box; on a miss, both
// outputs stay untouched. Distances are multiples of the direction's length and may be negative,
// as when the origin is inside the box.
bool SlabTest(const Bounds& bounds, Vector3 origin, Vector3 direction, float& inDistance, float& outDistance) {
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    for (int i = 0; i < 3; ++i) {
        float o = origin[i], d = direction[i];
        // A line parallel to this pair of faces would divide by almost 0. It can only hit if the
        // origin lies between them, faces included.
        if (std::fabs(d) < 1e-8f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        // A negative direction meets the high face first: from 0 towards -1, a box from 1 to 3
        // gives -1 and -3, swapped to -3 and -1.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::fmax(tMin, t1);
        tMax = std::fmin(tMax, t2);
        if (tMin > tMax) return false;
    }
    inDistance = tMin;
    outDistance = tMax;
    return true;
}
} // namespace

bool BoundsExtensions::IntersectRay(const Bounds& bounds, Vector3 startPoint, Vector3 endPoint, float& inDistance,
                                    float& outDistance) {
    // Normalized, so the distances are in world units. The end point only sets the direction; a
    // hit beyond it still counts.
    Vector3 direction = (endPoint - startPoint).Normalized();
    // Without a direction, a start inside the box would pass on all axes and report infinite
    // distances.
    if (direction.SqrMagnitude() == 0.0f) return false;
    return SlabTest(bounds, startPoint, direction, inDistance, outDistance);
}

bool BoundsExtensions::IntersectRay(const Bounds& bounds, const engine::Ray& ray, float& inDistance, float& outDistance) {
    return SlabTest(bounds, ray.origin, ray.direction, inDistance, outDistance);
}

} // namespace Kelvo::Extensions
