#pragma once
// Scene queries and global physics settings of the current runtime's PhysicsWorld.
//
// Layer masks are 32-bit masks of object layers (LayerMask::Bit). Queries see every enabled collider
// on an active object whose layer is in the mask; triggers count according to QueryTriggers. Before a
// query, colliders whose transforms moved are brought up to date, so a query always sees the scene as
// it is at that moment. Results are deterministic: hits sorted by distance (then by collider
// instance id), overlaps by collider instance id. A ray or sphere cast that starts inside a solid
// collider (or a sphere cast that starts overlapping one) does not report that collider.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggers {
    UseGlobal,  ///< as Physics::QueriesHitTriggers() says (true unless changed)
    Ignore,
    Collide,
};

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    /// Nearest hit within maxDistance. [maxDistance Units: m]
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every hit (one per collider), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The nearest `capacity` hits into the caller's buffer; returns how many were written.
    static int RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance,
                               uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// A sphere of `radius` swept along the ray; the hit point is where it first touches.
    static bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = AllLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::Identity(),
                         uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Writes the overlapping colliders that fit, the first ones by collider instance id, and returns
    /// how many it wrote (never more than capacity).
    static int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                     uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Oriented box given by its centre, half extents and rotation; same buffer rules as above.
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, Collider** results, int capacity,
                                  Quaternion orientation = Quaternion::Identity(), uint32_t layerMask = AllLayers,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The point of the collider nearest to `point` (see Collider::ClosestPoint).
    static Vector3 ClosestPoint(Vector3 point, const Collider& collider);

    /// Layer collision matrix (all pairs collide at first). Affects simulation and triggers, not queries.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that collide with `layer`, as a mask.
    static uint32_t GetLayerCollisionMask(int layer);

    /// [Units: m/s^2] (0, -9.81, 0) at first.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Pushes every moved transform into the physics world now (queries do this on their own).
    static void SyncTransforms();
};

} // namespace engine
