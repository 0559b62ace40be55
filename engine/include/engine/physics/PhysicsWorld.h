#pragma once
// The physics facility of a runtime: owns the simulation world, steps it in the fixed step and
// delivers contact events afterwards. Reach it with Runtime::Current().GetSystem<PhysicsWorld>();
// game code normally uses Physics, Collider and Rigidbody instead.
//
// Each fixed step, in order: moved colliders and bodies are pushed into the world, the simulation
// advances, dynamic bodies write their pose to their Transforms, then trigger exits, trigger enters
// and collision enters are delivered (sorted by collider instance ids) to every component of both
// objects. Handlers may enable, disable or destroy anything. Disabling or destroying a collider
// delivers the exits of its trigger pairs at once (inside that call, or right after the handler that
// caused it when it happens during delivery).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
struct ColliderRecord;
struct BodyRecord;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int Order() const override { return -100; }
    void FixedStep(float fixedDeltaTime) override;

    // Queries (see Physics for the contracts).
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, uint32_t layerMask, QueryTriggers triggers);
    int RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out, uint32_t layerMask,
                   QueryTriggers triggers);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit* hit, uint32_t layerMask,
                    QueryTriggers triggers);
    int OverlapSphere(Vector3 center, float radius, Collider** results, int capacity, uint32_t layerMask,
                      QueryTriggers triggers, std::vector<Collider*>* all = nullptr);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, Collider** results, int capacity,
                   uint32_t layerMask, QueryTriggers triggers, std::vector<Collider*>* all = nullptr);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const;
    uint32_t LayerCollisionMask(int layer) const;
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    void SyncTransforms();

    /// Colliders and bodies currently in the world (for tools and tests).
    int ColliderCount() const;
    int BodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class MeshCollider;
    struct Impl;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);

    std::unique_ptr<Impl> _impl;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
};

} // namespace engine
