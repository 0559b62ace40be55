/*
 * Picks a point on a collider by casting a ray from a given position towards the collider's own
 * position.
 */
#include "foundation/extensions/ColliderExtensions.h"

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace Kelvo::Extensions {

engine::Vector3 ColliderExtensions::GetClosestPoint(const engine::Collider& collider, engine::Vector3 from) {
    engine::Vector3 target = collider.GetTransform().Position();
    engine::Vector3 toTarget = target - from;
    float distance = toTarget.Magnitude();
    // Guards the division by distance below; with almost no offset there is no direction to cast
    // along.
    if (distance <= 1e-6f) return target;
    // Far enough to pass through the whole shape.
    float reach = distance + collider.WorldBounds().Size().Magnitude() + 1.0f;
    engine::RaycastHit hit;
    if (collider.Raycast(engine::Ray(from, toTarget / distance), hit, reach)) return hit.point;
    return target;
}

} // namespace Kelvo::Extensions
