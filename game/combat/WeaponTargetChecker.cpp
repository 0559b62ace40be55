/*
 * Refreshes a fixed buffer of overlapping colliders each time the ticker fires, and answers target
 * queries from that buffer without touching physics again.
 */
#include "combat/WeaponTargetChecker.h"

#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "heroes/Character.h"

void WeaponTargetChecker::OnCreate() {
    _weapon.Reset(GetComponent<Weapon>());
    TakeAttackRangeFromBox();
}

// Taken again because the box may have been changed since OnCreate. The default box, centred at z
// 1.5 with depth 3, reaches 1.5 + 1.5 = 3.
void WeaponTargetChecker::OnStart() { TakeAttackRangeFromBox(); }

bool WeaponTargetChecker::HasTarget(const engine::Collider* targetCollider) const {
    // Only the first _hitCount slots belong to the last check; the slots after them may still hold
    // older pointers.
    for (int i = 0; i < _hitCount; ++i)
        if (_hitColliders[static_cast<size_t>(i)] == targetCollider) return true;
    return false;
}

void WeaponTargetChecker::Update() {
    if (checkTicker.Tick(engine::Time::DeltaTime())) Check();
}

void WeaponTargetChecker::Check() {
    Weapon* weapon = _weapon.Get();
    if (weapon == nullptr) {
        _hitCount = 0;
        return;
    }
    // The box sits in the hero's space: its centre moves and turns with the hero, its size does not scale.
    const engine::Transform& hero = weapon->User() != nullptr ? weapon->User()->GetTransform() : GetTransform();
    engine::Vector3 center = hero.TransformPoint(checkBoxBounds.center);
    _hitCount = engine::Physics::OverlapBoxNonAlloc(center, checkBoxBounds.extents, _hitColliders.data(), BufferSize,
                                                    hero.Rotation(), weapon->damageLayers);
}
