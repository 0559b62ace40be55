#pragma once
// What both ranged weapon kinds do alike: hooking the hero's attack and death events, the recoil punch, the aim
// point of a shot and the shot itself.
#include <functional>

#include "combat/ProjectileType.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}
class Projectile;
class Weapon;

class RangeWeaponShared {
public:
    /// Subscribes `onFire` to the hero animator's AttackStarted (the weapon is the owner).
    static void SubscribeAttackStarted(Weapon& weapon, std::function<void()> onFire);
    /// Leaves the hero's attack and death events.
    static void Unsubscribe(Weapon& weapon);
    /// Waits until the hero and its health exist, then subscribes `onDeath` to the hero's death.
    static engine::Routine SubscribeDeathWhenReady(engine::Handle<Weapon> weapon, std::function<void()> onDeath);
    /// Completes and kills a running recoil, then punches the model by (1, 1, 1) x multiplier.
    static void Recoil(engine::Tween& recoil, engine::GameObject* model, float multiplier);
    /// The hero's current target (at the projectile's own height unless `keepTargetHeight`), or `range` ahead
    /// of the hero without one.
    static engine::Vector3 AimPoint(const Weapon& weapon, engine::Vector3 projectilePosition, float range,
                                    bool keepTargetHeight);
    /// One shot: a projectile of `type` at the position and rotation with the weapon's damage, travel 2 x
    /// `range` and `speed`, aimed at the aim point. Null when the type has no pool.
    static Projectile* Fire(const Weapon& weapon, ProjectileType type, engine::Vector3 position,
                            engine::Quaternion rotation, float range, float speed, bool keepTargetHeight);
};
