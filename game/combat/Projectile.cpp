/*
 * Carries a projectile through one flight: Shoot stores the hit data, marks it in flight and
 * starts a new flight number, subclasses move it and find hits, and StandardImpact ends the flight
 * through ReleaseSelf. The damage helpers read the record and masks stored by Shoot, so a
 * projectile must be shot before it can hurt anything. The flight number ties a delayed release to
 * the flight that asked for it, because the pool reuses the same object.
 */
#include "combat/Projectile.h"

#include <cmath>

#include "combat/Enemy.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/EnemyVisualEffectsController.h"
#include "combat/ProjectileManager.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "foundation/IDamagable.h"
#include "heroes/Character.h"

// Only the state goes back here; a changed radius, scale or debuff duration outlasts the flight
// unless other code restores it.
void Projectile::OnPoolRelease() { state = State::NotShot; }

void Projectile::Shoot(const ProjectileData& data) {
    projectileData = data;
    state = State::Shot;
    ++_flightId;
}

void Projectile::Shoot(const Weapon& shotWeapon, float attackRange, float projectileSpeed) {
    Character* user = shotWeapon.User();
    Shoot(ProjectileData(shotWeapon.GetCalculatedWeaponDamage(), projectileSpeed, attackRange, shotWeapon.damageLayers,
                         shotWeapon.damageLayers, user != nullptr ? &user->GetGameObject() : nullptr));
}

void Projectile::SetProjectileTarget(engine::Vector3) {}

void Projectile::SetProjectileTarget(engine::Vector3, float, float, engine::Ease) {}

void Projectile::OverrideProjectileRadius(float newCollideRadius) {
    // NaN gets past this test, since comparisons with it are false, and is stopped by the isfinite
    // check below.
    if (std::fabs(newCollideRadius - collideRadius) < 0.01f) return;
    if (collideRadius <= 0.0f || !std::isfinite(newCollideRadius) || newCollideRadius <= 0.0f) {
        // A scale cannot be derived from a zero radius (or be made zero): only the radius changes.
        engine::Log::Warning("Projectile " + Name() + ": radius override from " + std::to_string(collideRadius) +
                             " to " + std::to_string(newCollideRadius) + " keeps its scale");
        if (std::isfinite(newCollideRadius) && newCollideRadius > 0.0f) collideRadius = newCollideRadius;
        return;
    }
    GetTransform().SetLocalScale(engine::Vector3::One() * (newCollideRadius / collideRadius));
    collideRadius = newCollideRadius;
}

void Projectile::ReleaseSelf() {
    if (IsAvailableInPool()) return;  // already back: a second release would corrupt the pool's bookkeeping
    ProjectileManager* manager = ProjectileManager::Instance();
    // The pool is looked up by type, so type must stay the one this object was pooled under.
    Pool<Projectile>* pool = manager != nullptr ? manager->GetPoolByType(type) : nullptr;
    if (pool != nullptr) {
        pool->ReleaseItem(this);
        return;
    }
    // Not from a pool (a test's loose projectile): it simply goes out of play.
    state = State::NotShot;
    GetGameObject().SetActive(false);
}

void Projectile::OnHitEnemy(engine::Component* component) {
    if (debuffEffects.empty() || component == nullptr) return;
    Enemy* enemy = component->GetComponent<Enemy>();
    if (enemy == nullptr) return;
    EnemyDebuffEffectsController* debuffs = enemy->EnemyDebuffEffectsController();
    if (debuffs == nullptr) return;
    for (const ActiveDebuff& debuff : debuffEffects) {
        // A debuff the controller turns down gets no visual, and the loop goes on with the next
        // one.
        if (!debuffs->SetDebuff(this, debuff.effectType, debuff.duration)) continue;
        if (EnemyVisualEffectsController* effects = enemy->EnemyVisualEffectsController())
            effects->SetEffect(debuff.visualEffect, debuff.duration);
    }
}

void Projectile::SetDebuffDuration(DebuffEffect debuffEffect, float duration) {
    for (ActiveDebuff& debuff : debuffEffects) {
        if (debuff.effectType == debuffEffect) {
            debuff.duration = duration;
            return;
        }
    }
    engine::Log::Warning("DEBUFF BULUNAMADI");
}

bool Projectile::DealDamage(engine::Collider& collider, engine::Vector3 direction) const {
    auto* target = collider.GetComponent<IDamagable>();
    // A collider without a health component is no error: false tells the caller that nothing was
    // hurt.
    if (target == nullptr) return false;
    target->ReceiveDamage(projectileData.damage, projectileData.inflictor.Get(), direction,
                          collider.GetTransform().Position());
    return true;
}

void Projectile::ScheduleRelease(float seconds) {
    engine::Handle<Projectile> self(this);
    std::uint32_t flight = _flightId;
    // The checks guard a reused object. If flight 7 ended early and the object now flies as 8, the
    // numbers differ and the call does nothing; one that is back in the pool is no longer in state
    // Hit.
    engine::Tweens::DelayedCall(seconds, [self, flight] {
        Projectile* projectile = self.Get();
        if (projectile != nullptr && projectile->FlightId() == flight && projectile->state == State::Hit)
            projectile->ReleaseSelf();
    }, true);
}

void Projectile::StandardImpact(engine::GameObject* model) {
    // Tweens keyed to this transform are killed first, so none of them moves the projectile while
    // its effect plays.
    engine::Tweens::Kill(&GetTransform());
    // The delayed release acts only in state Hit, so the state is set before it is scheduled.
    state = State::Hit;
    if (engine::ParticleSystem* effect = impactParticle.Get()) {
        if (model != nullptr) model->SetActive(false);
        effect->Play();
        ScheduleRelease(effect->Duration());
        return;
    }
    ReleaseSelf();
}

bool Projectile::OnDamageLayers(const engine::Collider& collider) const {
    return engine::LayerMask::Contains(projectileData.damageLayerMask, collider.GetGameObject().Layer());
}

int Projectile::DamageInSphere(engine::Vector3 center, float radius, engine::Collider** buffer, int capacity,
                               bool applyDebuffs) {
    int count = engine::Physics::OverlapSphereNonAlloc(center, radius, buffer, capacity, projectileData.collideLayerMask);
    const engine::Vector3 forward = GetTransform().Forward();
    int damaged = 0;
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = buffer[i];
        // The lookup used the collide mask, which may include layers outside the damage mask.
        if (collider == nullptr || !OnDamageLayers(*collider)) continue;
        // Colliders without health are neither counted nor given debuffs: with five found, two off
        // the damage mask and one without health, the result is 2.
        if (!DealDamage(*collider, forward)) continue;
        ++damaged;
        if (applyDebuffs) OnHitEnemy(collider);
    }
    return damaged;
}
