/*
 * Turns a physics sphere query into one hit per damageable. Overlap compacts the caller's buffer
 * in place, and Damage then walks only that shortened front part, so entries past the returned
 * count mean nothing to a caller.
 */
#include "combat/skills/props/SkillAreaHits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/IDamagable.h"

namespace {
// The identity that duplicates are compared by. Colliders without a health component fall back to
// their game object, so two of them on one object also count as one.
const void* HealthOf(const engine::Collider& collider) {
    if (auto* health = collider.GetComponent<IDamagable>()) return health;
    return &collider.GetGameObject();
}
} // namespace

int SkillAreaHits::Overlap(engine::Vector3 center, float radius, std::uint32_t layers, engine::Collider** buffer,
                           int capacity) {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (buffer == nullptr || capacity <= 0 || !(radius > 0.0f)) return 0;
    const int found = engine::Physics::OverlapSphereNonAlloc(center, radius, buffer, capacity, layers,
                                                             engine::QueryTriggers::UseGlobal);
    int kept = 0;
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = buffer[i];
        if (collider == nullptr) continue;
        bool seen = false;
        // Since kept never passes i, compacting overwrites only slots already read: body A,
        // trigger A, body B becomes body A, body B, and 2 is returned.
        for (int k = 0; k < kept && !seen; ++k) seen = HealthOf(*buffer[k]) == HealthOf(*collider);
        if (!seen) buffer[kept++] = collider;
    }
    return kept;
}

int SkillAreaHits::Damage(engine::Vector3 center, float radius, std::uint32_t layers, engine::Collider** buffer,
                          int capacity, float damage, engine::GameObject* inflictor, engine::Vector3 direction) {
    const int count = Overlap(center, radius, layers, buffer, capacity);
    int hit = 0;
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = buffer[i];
        auto* health = collider->GetComponent<IDamagable>();
        if (health == nullptr) continue;
        health->ReceiveDamage(damage, inflictor, direction, collider->GetTransform().Position());
        ++hit;
    }
    return hit;
}
