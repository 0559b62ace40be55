/*
 * Ties a collider to the physics world while it is enabled and answers geometric queries about it.
 * Enabling stores the world pointer and disabling clears it, so setters notify the world only in
 * between. The queries build new geometry from the current transform on each call, so they need
 * neither the world nor a physics step.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BodyRecord.h"
#include "physics/ColliderGeometry.h"
#include "physics/ColliderRecord.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
    _world = &Runtime::Current().GetSystem<PhysicsWorld>();
    _world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr) _world->RemoveCollider(*this);
    _world = nullptr;
}

void Collider::ShapeChanged() {
    if (_world != nullptr) _world->ColliderShapeChanged(*this);
}

void Collider::SetCenter(Vector3 center) {
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    if (_world != nullptr) _world->ColliderTriggerChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A collider without a record, or whose record has no body, has no rigidbody.
    if (_record == nullptr || _record->body == nullptr) return nullptr;
    return _record->body->rigidbody;
}

Bounds Collider::WorldBounds() const {
    ColliderGeometry g;
    BuildGeometry(g);
    return g.aabb;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    ColliderGeometry g;
    BuildGeometry(g);
    return g.ClosestPoint(point);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The direction is expected to have unit length; this turns down a zero one. The negated
    // comparison also rejects a NaN distance.
    if (ray.direction.SqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return false;
    ColliderGeometry g;
    BuildGeometry(g);
    RaycastHit h;
    if (!g.Raycast(ray.origin, ray.direction, maxDistance, h.distance, h.point, h.normal)) return false;
    h.collider = const_cast<Collider*>(this);
    // Written only on success, so a miss leaves the caller's hit as it was.
    hit = h;
    return true;
}

} // namespace engine
