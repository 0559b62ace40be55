#pragma once
// Everything that flies in a fight: the shots of hero weapons, skill projectiles and the spit and spikes of
// enemies. The base holds the kind, the collision radius, the impact effect, what a hit does (ProjectileData),
// the flight state and the debuffs a hit applies; subclasses decide how the projectile moves and tests for
// hits. Projectiles live in ProjectileManager's pools: whoever fires takes one, shoots it, gives it a target
// point, and the projectile gives itself back when its flight is over.
#include <cstdint>
#include <vector>

#include "combat/ActiveDebuff.h"
#include "combat/ProjectileData.h"
#include "combat/ProjectileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "foundation/PoolObject.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}
class Weapon;

class Projectile : public engine::Component, public PoolObject {
public:
    enum class State {
        NotShot = 0,  ///< in the pool or not yet fired
        Shot = 1,     ///< in flight
        Hit = 2,      ///< done, waiting to be released
        Stuck = 3,    ///< resting (stuck in the ground, an armed mine)
    };

    ProjectileType type = ProjectileType::LaserBulletRed;
    /// [Units: m] radius of the hit test.
    float collideRadius = 0.25f;
    /// Played on impact (optional); the release waits for its duration.
    engine::Handle<engine::ParticleSystem> impactParticle;
    ProjectileData projectileData;
    State state = State::NotShot;
    /// Applied to each enemy hit, in list order.
    std::vector<ActiveDebuff> debuffEffects;

    // The pool's bookkeeping.
    void OnPoolSpawn() override {}
    /// State NotShot; subclasses also reset their flight values.
    void OnPoolRelease() override;

    /// A hero weapon's shot: the weapon's damage at this moment, `projectileSpeed`, `attackRange` as travel
    /// distance, the weapon's damage layers as both masks and the weapon's owner as inflictor.
    void Shoot(const Weapon& shotWeapon, float attackRange, float projectileSpeed);
    /// Skills and enemies: the record is copied.
    void Shoot(const ProjectileData& data);
    /// Starts the flight toward the point; called right after Shoot (the base does nothing).
    virtual void SetProjectileTarget(engine::Vector3 targetPos);
    /// The dash form (jump height, duration and ease); the base does nothing.
    virtual void SetProjectileTarget(engine::Vector3 targetPos, float dashHeight, float dashDuration,
                                     engine::Ease dashEase);
    /// Resizes to a new radius when it differs from the current one by 0.01 or more.
    virtual void OverrideProjectileRadius(float newCollideRadius);
    /// The impact handling; the base does nothing.
    virtual void OnCollided() {}
    /// Back to the pool of its type. A projectile that is already back (free in its pool) is left alone.
    virtual void ReleaseSelf();

    /// Applies the debuffs to the enemy on `component`'s object, if it is one.
    void OnHitEnemy(engine::Component* component);
    /// The duration of the first debuff of that effect; "DEBUFF BULUNAMADI" when there is none.
    void SetDebuffDuration(DebuffEffect debuffEffect, float duration);

    /// Counts flights: a release scheduled for one flight must not end a later one.
    std::uint32_t FlightId() const { return _flightId; }

protected:
    /// The standard damage of one collider: its health component (if any) takes the data's damage with the
    /// inflictor, `direction` and the collider's position. True when it had a health component.
    bool DealDamage(engine::Collider& collider, engine::Vector3 direction) const;
    /// Releases after `seconds` of real time, unless this flight is over by then.
    void ScheduleRelease(float seconds);
    /// The standard impact: movement tweens killed; with an impact effect `model` hidden, the effect played and
    /// the release scheduled after it (real time), otherwise released at once; state Hit either way.
    void StandardImpact(engine::GameObject* model);
    /// Every collider in the sphere (looked up on the collision mask) whose layer is on the damage mask takes the
    /// standard damage; with `applyDebuffs` it also takes the debuffs. Returns how many took damage.
    int DamageInSphere(engine::Vector3 center, float radius, engine::Collider** buffer, int capacity,
                       bool applyDebuffs);
    /// The collider's layer is on the damage mask.
    bool OnDamageLayers(const engine::Collider& collider) const;

private:
    std::uint32_t _flightId = 0;
};
