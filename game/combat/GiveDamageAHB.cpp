/*
 * Deals the fixed damage to a target that has an IDamagable and ignores others, passing the unit
 * direction from this object to the target and the target's position as the hit point.
 */
#include "combat/GiveDamageAHB.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/IDamagable.h"

void GiveDamageAHB::ExecuteHitBehaviour(engine::GameObject& target) {
    auto* damagable = target.GetComponent<IDamagable>();
    if (damagable == nullptr) return;
    engine::Vector3 targetPosition = target.GetTransform().Position();
    engine::Vector3 toTarget = targetPosition - GetTransform().Position();
    engine::Vector3 direction = toTarget.Normalized();
    damagable->ReceiveDamage(damageAmount, &GetGameObject(), direction, targetPosition);
}
