/*
 * Stores an axis-aligned box as a centre and half size and answers point, box and ray queries
 * against it. Queries rebuild the two corners through Min and Max, while Encapsulate works on
 * corners and hands them to SetMinMax, which turns them back into centre and half size. A negative
 * half size swaps the corners, and Contains then finds nothing.
 */
#pragma once
#include <cmath>

#include "engine/math/Ray.h"

namespace engine {

/// Axis-aligned box given by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    /// Exactly the same centre and half size; see Vector3::Identical.
    static constexpr bool Identical(const Bounds& a, const Bounds& b) {
        return Vector3::Identical(a.center, b.center) && Vector3::Identical(a.extents, b.extents);
    }

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        // The centre is built from the new half size, so this must come first: min 2 and max 6
        // give extents 2, then centre 4.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    // The amount is added to the full size, half on each side: size 2 expanded by 1 becomes 3.
    void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The comparisons are inclusive, so boxes that only touch still intersect.
    bool Intersects(const Bounds& b) const {
        Vector3 aMin = Min(), aMax = Max(), bMin = b.Min(), bMax = b.Max();
        return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
               aMax.z >= bMin.z;
    }
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    /// Slab test; distance is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Starting at 0 rejects a box wholly behind the origin, whose exit distance is negative.
        float tMin = 0.0f, tMax = Mathf::Infinity;
        Vector3 lo = Min(), hi = Max();
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            // A ray parallel to this slab can only hit if it starts between the faces; skipping
            // the axis also avoids dividing by zero.
            if (std::fabs(d) < 1e-8f) {
                if (o < lo[i] || o > hi[i]) return false;
                continue;
            }
            float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            // Keeps the latest entry and earliest exit: from z -5 along +z, a box spanning -1..1
            // gives 4 and 6, so distance is 4. On a miss distance is left untouched.
            tMin = std::fmax(tMin, t1);
            tMax = std::fmin(tMax, t2);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
};

} // namespace engine
