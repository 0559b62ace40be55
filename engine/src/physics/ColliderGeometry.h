#pragma once
// A collider's shape in world space, as the queries test it. Built from the collider and its
// Transform at the last sync.
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "physics/ShapeMath.h"

class btBvhTriangleMeshShape;

namespace engine {

class Transform;

struct ColliderGeometry {
    // Ordered so that placing a moved sphere or capsule touches the first two cache lines only.
    ColliderShape kind = ColliderShape::Sphere;
    Vector3 center;             // sphere / box centre, capsule midpoint, mesh frame origin
    Quaternion rotation;        // box / capsule / mesh frame
    float radius = 0.0f;        // sphere, capsule
    Vector3 a, b;               // capsule segment ends
    int axis = 1;               // capsule axis in its frame (0 x, 1 y, 2 z)
    Bounds aabb;
    // What the collider's own settings and the world scale gave: placing the shape again after a
    // move or turn needs only these and the transform.
    Vector3 localCenter;   // the collider's centre in its object's space
    Vector3 localSegment;  // capsule: half the segment along its axis, scaled
    Vector3 scaledHalf;    // box: half its size, scaled
    shapemath::Obb box;    // box
    const btBvhTriangleMeshShape* mesh = nullptr;  // mesh, in its frame (scale and centre baked in)

    /// Sets `aabb` from the shape.
    void UpdateBounds();
    /// Puts a sphere, box or capsule (its sized fields set) where `t` is now and sets `aabb`.
    void Place(const Transform& t);

    bool OverlapsSphere(Vector3 c, float r) const;
    bool OverlapsBox(const shapemath::Obb& query) const;
    bool OverlapsCapsule(Vector3 p, Vector3 q, float r) const;
    /// Overlap of two colliders (mesh against mesh is never reported).
    bool Overlaps(const ColliderGeometry& other) const;

    /// Ray hit within maxDistance; rays starting inside a solid shape miss it.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& point, Vector3& normal) const;
    /// Swept sphere; a sphere overlapping the shape at its start misses it.
    bool SphereCast(Vector3 origin, Vector3 dir, float r, float maxDistance, float& t, Vector3& point,
                    Vector3& normal) const;
    Vector3 ClosestPoint(Vector3 p) const;

private:
    Vector3 ToMesh(Vector3 p) const;
    Vector3 FromMesh(Vector3 p) const;
};

} // namespace engine
