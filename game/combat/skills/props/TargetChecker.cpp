/*
 * Samples an oriented box at the ticker's pace and answers target questions from that last sample.
 * Check writes raw pointers into a scratch array and rewraps them as weak handles, and the queries
 * read only the handles. Between checks the answers can therefore be out of date, but a destroyed
 * collider reads as null.
 */
#include "combat/skills/props/TargetChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void TargetChecker::Update() {
    if (checkTicker.Tick(engine::Time::DeltaTime())) Check();
}

void TargetChecker::Check() {
    const engine::Transform& self = GetTransform();
    _hitCount = engine::Physics::OverlapBoxNonAlloc(self.TransformPoint(checkBoxBounds.center), checkBoxBounds.extents,
                                                    _hitColliders.data(), HitSlots, self.Rotation(), targetLayer);
    // Runs over all slots, not just the hits, so handles from a fuller earlier check are cleared.
    for (int i = 0; i < HitSlots; ++i)
        _found[static_cast<size_t>(i)].Reset(i < _hitCount ? _hitColliders[static_cast<size_t>(i)] : nullptr);
}

bool TargetChecker::HasTarget(const engine::Collider* collider) const {
    for (int i = 0; i < _hitCount; ++i)
        if (collider != nullptr && _found[static_cast<size_t>(i)].Get() == collider) return true;
    return false;
}

engine::Collider* TargetChecker::GetClosestTarget() const {
    engine::Collider* best = nullptr;
    float bestDistance = 0.0f;
    const engine::Vector3 from = GetTransform().Position();
    for (int i = 0; i < _hitCount; ++i) {
        engine::Collider* collider = _found[static_cast<size_t>(i)].Get();
        // Targets destroyed or deactivated since the check are skipped, so this can return null
        // while HasAnyTarget is still true.
        if (collider == nullptr || !collider->GetGameObject().ActiveInHierarchy()) continue;
        float d = (collider->GetTransform().Position() - from).Magnitude();
        if (best == nullptr || d < bestDistance) {
            best = collider;
            bestDistance = d;
        }
    }
    return best;
}
