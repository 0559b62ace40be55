#pragma once
// Exact closest-point, overlap and sweep tests between the primitive shapes that physics queries
// use. All inputs are in one common frame; directions passed as `dir` are unit length.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::shapemath {

/// Oriented box: centre, three unit axes and half extents along them.
struct Obb {
    Vector3 center;
    Vector3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 half;

    static Obb Make(Vector3 center, Quaternion rotation, Vector3 half);
    Vector3 ToLocal(Vector3 p) const;
    Vector3 ToWorld(Vector3 local) const;
};

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b);
/// Squared distance between segments [p1,q1] and [p2,q2].
float SegmentSegmentDistSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
Vector3 ClosestOnObb(Vector3 p, const Obb& box);
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
float SegmentObbDistSq(Vector3 p, Vector3 q, const Obb& box);
float SegmentTriangleDistSq(Vector3 p, Vector3 q, Vector3 a, Vector3 b, Vector3 c);
bool ObbObbOverlap(const Obb& a, const Obb& b);
bool ObbTriangleOverlap(const Obb& box, Vector3 a, Vector3 b, Vector3 c);

// Ray tests: first entry at t >= 0 along `dir`; a ray starting inside a solid hits it at t = 0.
bool RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r, float& t);
bool RayCapsule(Vector3 o, Vector3 dir, Vector3 a, Vector3 b, float r, float& t);
bool RayObb(Vector3 o, Vector3 dir, const Obb& box, float& t, Vector3& normal);
/// Two-sided; the normal faces the ray's origin.
bool RayTriangle(Vector3 o, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float& t, Vector3& normal);
/// A sphere of radius r moving from o along dir against a box (the box grown by r, edges rounded).
bool SphereCastObb(Vector3 o, Vector3 dir, float r, const Obb& box, float& t);
/// A sphere of radius r moving from o along dir against a triangle.
bool SphereCastTriangle(Vector3 o, Vector3 dir, float r, Vector3 a, Vector3 b, Vector3 c, float& t);

} // namespace engine::shapemath
