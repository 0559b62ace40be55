#pragma once
// Physics colliders: the shapes that ray casts, overlaps, triggers and rigid bodies see.
//
// A collider takes part in physics while it is enabled and its object is active in the hierarchy;
// its layer is its object's layer. Its pose follows its object's Transform (pushed into the physics
// world only when the transform's ChangeCount moved). Non-trigger colliders on an object with an
// enabled Rigidbody form that body's shape; every other collider is static (it may still be moved
// through its transform: queries and triggers see it where it is).
//
// Triggers: a trigger collider reports OnTriggerEnter/OnTriggerExit to the components of both objects
// for any other enabled collider whose layer collides with its own (Physics::IgnoreLayerCollision),
// with or without rigid bodies. Colliders on the same object never pair. Mesh-against-mesh trigger
// pairs are not detected.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct RaycastHit;
struct ColliderGeometry;
struct ColliderRecord;

enum class ColliderShape { Sphere, Box, Capsule, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    /// Centre of the shape in the object's local space (scaled with the object).
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    bool IsTrigger() const { return _isTrigger; }
    /// Switches between trigger and solid; takes effect at once.
    void SetTrigger(bool isTrigger);

    /// The enabled Rigidbody whose simulated shape includes this collider, or null.
    Rigidbody* AttachedRigidbody() const;
    /// True while the collider is part of the physics world (enabled and active).
    bool IsInWorld() const { return _record != nullptr; }

    /// World-space bounds of the shape where its transform is now.
    Bounds WorldBounds() const;
    /// The point of the shape nearest to `point` (the point itself when inside a solid shape; for a
    /// mesh, the nearest point of its surface).
    Vector3 ClosestPoint(Vector3 point) const;
    /// Ray cast against this collider alone (layers and the trigger flag do not matter). A ray that
    /// starts inside a solid shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

protected:
    Collider() = default;
    void OnEnable() final;
    void OnDisable() final;
    /// Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    /// Fills the world-space geometry from the transform as it is now.
    virtual void BuildGeometry(ColliderGeometry& out) const = 0;

    Vector3 _center;
    bool _isTrigger = false;
    ColliderRecord* _record = nullptr;
    PhysicsWorld* _world = nullptr;
};

} // namespace engine
