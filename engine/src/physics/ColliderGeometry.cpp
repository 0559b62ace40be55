/*
 * Answers overlap, ray, sphere cast and closest point queries for one collider shape: a sphere,
 * box, capsule or triangle mesh. A collider first sets the kind and its sizes, then Place derives
 * the world centre, rotation, box or segment, and the bounds, which the queries rely on. Spheres,
 * boxes and capsules are tested in world space through shapemath. For a mesh the query is moved
 * into the mesh's space, Bullet hands over candidate triangles, each is tested exactly, and points
 * and normals are turned back to world space.
 */
#include "physics/ColliderGeometry.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "physics/BulletConvert.h"

namespace engine {
namespace sm = shapemath;
using bullet::FromBt;
using bullet::ToBt;

namespace {

// Walks the mesh triangles touching a local-space box and hands each to a function; the function
// returns false to skip the rest (Bullet cannot stop the walk, so later triangles are ignored).
template <class F>
class TriangleVisitor : public btTriangleCallback {
public:
    explicit TriangleVisitor(F& f) : _f(f) {}
    void processTriangle(btVector3* tri, int, int) override {
        if (_done) return;
        if (!_f(FromBt(tri[0]), FromBt(tri[1]), FromBt(tri[2]))) _done = true;
    }

private:
    // Held by reference, so the function must outlive the visitor; the two helpers below keep both
    // within one call.
    F& _f;
    bool _done = false;
};

template <class F>
void ForTrianglesInBox(const btBvhTriangleMeshShape* mesh, Vector3 lo, Vector3 hi, F f) {
    TriangleVisitor<F> visitor(f);
    // Bullet selects by bounding boxes, so these triangles are only candidates and each caller
    // still makes its exact test.
    mesh->processAllTriangles(&visitor, ToBt(lo), ToBt(hi));
}

template <class F>
void ForTrianglesOnRay(const btBvhTriangleMeshShape* mesh, Vector3 from, Vector3 to, F f) {
    TriangleVisitor<F> visitor(f);
    // Bullet's ray walk is not const though it changes nothing.
    const_cast<btBvhTriangleMeshShape*>(mesh)->performRaycast(&visitor, ToBt(from), ToBt(to));
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace

// Undoes position and rotation but not scale, so lengths are equal in both spaces and radii and
// distances carry over unchanged. Any scale must already be in the mesh's triangles.
Vector3 ColliderGeometry::ToMesh(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - center); }
Vector3 ColliderGeometry::FromMesh(Vector3 p) const { return center + rotation * p; }

void ColliderGeometry::Place(const Transform& t) {
    center = t.TransformPoint(localCenter);
    rotation = t.Rotation();
    if (kind == ColliderShape::Box) {
        box = sm::Obb::Make(center, rotation, scaledHalf);
    } else if (kind == ColliderShape::Capsule) {
        // The segment already includes the scale from BuildGeometry, so it is only rotated here.
        Vector3 offset = rotation * localSegment;
        a = center - offset;
        b = center + offset;
    }
    // Comes last, because the bounds are read from the box or segment set above.
    UpdateBounds();
}

void ColliderGeometry::UpdateBounds() {
    switch (kind) {
    case ColliderShape::Sphere:
        aabb = Bounds(center, Vector3::One() * (2.0f * radius));
        break;
    case ColliderShape::Box: {
        // Each world axis adds up the reach of all three box axes. A box with halves of 1 turned
        // 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
        Vector3 e = Abs(box.axis[0]) * box.half.x + Abs(box.axis[1]) * box.half.y + Abs(box.axis[2]) * box.half.z;
        aabb = Bounds(box.center, e * 2.0f);
        break;
    }
    case ColliderShape::Capsule:
        aabb.SetMinMax(Vector3::Min(a, b) - Vector3::One() * radius, Vector3::Max(a, b) + Vector3::One() * radius);
        break;
    case ColliderShape::Mesh:
        if (mesh == nullptr) {
            aabb = Bounds(center, Vector3::Zero());
        } else {
            btVector3 lo, hi;
            mesh->getAabb(ToBt(center, rotation), lo, hi);
            aabb.SetMinMax(FromBt(lo), FromBt(hi));
        }
        break;
    }
}

bool ColliderGeometry::OverlapsSphere(Vector3 c, float r) const {
    switch (kind) {
    // Squared lengths avoid a square root, and shapes that just touch count as overlapping.
    case ColliderShape::Sphere: return (c - center).SqrMagnitude() <= (r + radius) * (r + radius);
    case ColliderShape::Box: return (sm::ClosestOnObb(c, box) - c).SqrMagnitude() <= r * r;
    case ColliderShape::Capsule:
        return (sm::ClosestOnSegment(c, a, b) - c).SqrMagnitude() <= (r + radius) * (r + radius);
    case ColliderShape::Mesh: {
        // A mesh is tested as a surface: a sphere wholly inside a closed mesh touches no triangle
        // and does not overlap.
        if (mesh == nullptr) return false;
        Vector3 lc = ToMesh(c);
        bool hit = false;
        ForTrianglesInBox(mesh, lc - Vector3::One() * r, lc + Vector3::One() * r, [&](Vector3 p, Vector3 q, Vector3 s) {
            hit = (sm::ClosestOnTriangle(lc, p, q, s) - lc).SqrMagnitude() <= r * r;
            // Stopping at the first contact is also what keeps hit true; a later triangle would
            // overwrite it.
            return !hit;
        });
        return hit;
    }
    }
    return false;
}

bool ColliderGeometry::OverlapsBox(const sm::Obb& query) const {
    switch (kind) {
    case ColliderShape::Sphere: return (sm::ClosestOnObb(center, query) - center).SqrMagnitude() <= radius * radius;
    case ColliderShape::Box: return sm::ObbObbOverlap(box, query);
    case ColliderShape::Capsule: return sm::SegmentObbDistSq(a, b, query) <= radius * radius;
    case ColliderShape::Mesh: {
        if (mesh == nullptr) return false;
        sm::Obb local = query;
        Quaternion inv = Quaternion::Inverse(rotation);
        // The query box is moved into mesh space by its centre and axes; its half sizes stay, as
        // no scale is involved.
        local.center = ToMesh(query.center);
        for (auto& ax : local.axis) ax = inv * ax;
        // The same sum as in UpdateBounds gives the upright box that encloses the turned query.
        Vector3 e = Abs(local.axis[0]) * local.half.x + Abs(local.axis[1]) * local.half.y + Abs(local.axis[2]) * local.half.z;
        bool hit = false;
        ForTrianglesInBox(mesh, local.center - e, local.center + e, [&](Vector3 p, Vector3 q, Vector3 s) {
            hit = sm::ObbTriangleOverlap(local, p, q, s);
            return !hit;
        });
        return hit;
    }
    }
    return false;
}

bool ColliderGeometry::OverlapsCapsule(Vector3 p, Vector3 q, float r) const {
    switch (kind) {
    case ColliderShape::Sphere:
        return (sm::ClosestOnSegment(center, p, q) - center).SqrMagnitude() <= (r + radius) * (r + radius);
    case ColliderShape::Box: return sm::SegmentObbDistSq(p, q, box) <= r * r;
    case ColliderShape::Capsule: return sm::SegmentSegmentDistSq(a, b, p, q) <= (r + radius) * (r + radius);
    case ColliderShape::Mesh: {
        if (mesh == nullptr) return false;
        Vector3 lp = ToMesh(p), lq = ToMesh(q);
        bool hit = false;
        // The box around both ends, widened by r, encloses the whole capsule, so no touching
        // triangle is missed.
        ForTrianglesInBox(mesh, Vector3::Min(lp, lq) - Vector3::One() * r, Vector3::Max(lp, lq) + Vector3::One() * r,
                          [&](Vector3 t0, Vector3 t1, Vector3 t2) {
                              hit = sm::SegmentTriangleDistSq(lp, lq, t0, t1, t2) <= r * r;
                              return !hit;
                          });
        return hit;
    }
    }
    return false;
}

bool ColliderGeometry::Overlaps(const ColliderGeometry& o) const {
    switch (o.kind) {
    case ColliderShape::Sphere: return OverlapsSphere(o.center, o.radius);
    case ColliderShape::Box: return OverlapsBox(o.box);
    case ColliderShape::Capsule: return OverlapsCapsule(o.a, o.b, o.radius);
    case ColliderShape::Mesh:
        // Two meshes are not tested against each other and report no overlap.
        if (kind == ColliderShape::Mesh) return false;
        // Swaps the roles, so the mesh runs its test against this simpler shape. The swap happens
        // once, since this shape is not a mesh.
        return o.Overlaps(*this);
    }
    return false;
}

// Finds the nearest hit along dir, which must have unit length for t to be a distance. The solid
// shapes report nothing when the ray starts inside or on them; a mesh has no such test.
bool ColliderGeometry::Raycast(Vector3 o, Vector3 dir, float maxDistance, float& t, Vector3& point,
                               Vector3& normal) const {
    float tt = 0.0f;
    switch (kind) {
    case ColliderShape::Sphere:
        if ((o - center).SqrMagnitude() <= radius * radius) return false;
        if (!sm::RaySphere(o, dir, center, radius, tt) || tt > maxDistance) return false;
        point = o + dir * tt;
        normal = (point - center).Normalized();
        break;
    case ColliderShape::Box: {
        Vector3 l = box.ToLocal(o);
        if (std::fabs(l.x) <= box.half.x && std::fabs(l.y) <= box.half.y && std::fabs(l.z) <= box.half.z) return false;
        // normal is passed on before the range test, so it may change even when the result is
        // false.
        if (!sm::RayObb(o, dir, box, tt, normal) || tt > maxDistance) return false;
        point = o + dir * tt;
        break;
    }
    case ColliderShape::Capsule:
        if ((sm::ClosestOnSegment(o, a, b) - o).SqrMagnitude() <= radius * radius) return false;
        if (!sm::RayCapsule(o, dir, a, b, radius, tt) || tt > maxDistance) return false;
        point = o + dir * tt;
        normal = (point - sm::ClosestOnSegment(point, a, b)).Normalized();
        break;
    case ColliderShape::Mesh: {
        if (mesh == nullptr) return false;
        Vector3 lo = ToMesh(o);
        Vector3 ld = Quaternion::Inverse(rotation) * dir;
        float best = Mathf::Infinity;
        Vector3 bestN;
        ForTrianglesOnRay(mesh, lo, lo + ld * maxDistance, [&](Vector3 p, Vector3 q, Vector3 s) {
            float th;
            Vector3 n;
            // Triangles do not come sorted by distance, so all are visited and the nearest is
            // kept.
            if (sm::RayTriangle(lo, ld, p, q, s, th, n) && th <= maxDistance && th < best) {
                best = th;
                bestN = n;
            }
            return true;
        });
        if (best == Mathf::Infinity) return false;
        tt = best;
        // Distances match in both spaces, so the world ray gives the point directly; the normal
        // needs only the rotation.
        point = o + dir * tt;
        normal = rotation * bestN;
        break;
    }
    }
    t = tt;
    return true;
}

bool ColliderGeometry::SphereCast(Vector3 o, Vector3 dir, float r, float maxDistance, float& t, Vector3& point,
                                  Vector3& normal) const {
    // A sphere that already touches the shape at the start gives no hit.
    if (OverlapsSphere(o, r)) return false;
    float tt = 0.0f;
    switch (kind) {
    case ColliderShape::Sphere:
        // Moving a sphere of radius r is the same as casting a ray at a shape grown by r. For a
        // radius of 1 at the origin, r = 0.5 and a start 5 away, the ray meets 1.5 after
        // travelling 3.5.
        if (!sm::RaySphere(o, dir, center, radius + r, tt)) return false;
        break;
    case ColliderShape::Box:
        if (!sm::SphereCastObb(o, dir, r, box, tt)) return false;
        break;
    case ColliderShape::Capsule:
        if (!sm::RayCapsule(o, dir, a, b, radius + r, tt)) return false;
        break;
    case ColliderShape::Mesh: {
        if (mesh == nullptr) return false;
        Vector3 lo = ToMesh(o);
        Vector3 ld = Quaternion::Inverse(rotation) * dir;
        Vector3 end = lo + ld * maxDistance;
        float best = Mathf::Infinity;
        Vector3 bestPoint;
        // This box encloses the whole swept path; on a slanted cast it also brings in triangles
        // far from the path, which the exact test drops.
        ForTrianglesInBox(mesh, Vector3::Min(lo, end) - Vector3::One() * r, Vector3::Max(lo, end) + Vector3::One() * r,
                          [&](Vector3 p, Vector3 q, Vector3 s) {
                              float th;
                              if (sm::SphereCastTriangle(lo, ld, r, p, q, s, th) && th < best) {
                                  best = th;
                                  bestPoint = sm::ClosestOnTriangle(lo + ld * th, p, q, s);
                              }
                              return true;
                          });
        if (best == Mathf::Infinity || best > maxDistance) return false;
        // The mesh case returns by itself, because its contact point is already known from the
        // triangle that was hit.
        t = best;
        point = FromMesh(bestPoint);
        normal = ((o + dir * best) - point).Normalized();
        return true;
    }
    }
    if (tt > maxDistance) return false;
    t = tt;
    Vector3 centerAtHit = o + dir * tt;
    // At the hit the sphere's centre stands r off the surface, so the nearest point is the contact
    // and the direction back to the centre is the normal.
    point = ClosestPoint(centerAtHit);
    normal = (centerAtHit - point).Normalized();
    return true;
}

// A point inside a sphere or capsule is returned unchanged. For a mesh the result lies on the
// surface, even for a point enclosed by it.
Vector3 ColliderGeometry::ClosestPoint(Vector3 p) const {
    switch (kind) {
    case ColliderShape::Sphere: {
        Vector3 d = p - center;
        // This also covers a point exactly at the centre, where there would be no direction to
        // normalize.
        if (d.SqrMagnitude() <= radius * radius) return p;
        return center + d.Normalized() * radius;
    }
    case ColliderShape::Box: return sm::ClosestOnObb(p, box);
    case ColliderShape::Capsule: {
        Vector3 s = sm::ClosestOnSegment(p, a, b);
        Vector3 d = p - s;
        if (d.SqrMagnitude() <= radius * radius) return p;
        return s + d.Normalized() * radius;
    }
    case ColliderShape::Mesh: {
        if (mesh == nullptr) return p;
        Vector3 lp = ToMesh(p);
        float best = Mathf::Infinity;
        // Starting from the point itself means that a mesh without triangles gives the point back.
        Vector3 bestPoint = lp;
        // The mesh's own bounds, widened by 1, take in all its triangles, so the cost grows with
        // the triangle count wherever the point lies.
        ForTrianglesInBox(mesh, FromBt(mesh->getLocalAabbMin()) - Vector3::One(),
                          FromBt(mesh->getLocalAabbMax()) + Vector3::One(), [&](Vector3 x, Vector3 y, Vector3 z) {
                              Vector3 c = sm::ClosestOnTriangle(lp, x, y, z);
                              float d = (c - lp).SqrMagnitude();
                              if (d < best) {
                                  best = d;
                                  bestPoint = c;
                              }
                              return true;
                          });
        return FromMesh(bestPoint);
    }
    }
    return p;
}

} // namespace engine
