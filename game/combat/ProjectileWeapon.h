#pragma once
// What both ranged weapon kinds share: the projectile they fire, the fire cadence kept with a ticker (asking
// the weapon state machine before each attack), the hero's attack animation, the recoil, the loaded-ammunition
// visual and the aim of a shot. RangeWeapon fires one projectile per attack, MultipleProjectileRangeWeapon a
// burst.
#include "combat/ProjectileType.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/Ticker.h"

class Projectile;
class RangeWeaponAnimationController;
class WeaponController;

class ProjectileWeapon : public Weapon {
public:
    ProjectileType projectileType = ProjectileType::LaserBulletRed;
    /// [Units: m/s]
    float projectileSpeed = 8.0f;
    /// The interval between attacks.
    Ticker firePeriod{1.0f};
    /// The model that recoils, and how far.
    engine::Handle<engine::GameObject> model;
    float knockbackEffectMultiplier = 0.05f;
    /// A loaded-ammunition visual hidden once fired and shown when the next attack starts.
    bool doHideWhenNotUsed = false;
    engine::Handle<engine::GameObject> visual;
    /// Fire at once on entering combat.
    bool startAttackWithoutDelay = false;

    virtual void StartCombat() = 0;
    /// The attack animation starts (the shot follows on its AttackStarted).
    void StartFire();
    virtual void StopCombat();
    /// The hero animator's AttackStarted.
    virtual void OnFire() = 0;
    void DoUpdate(bool doUpdate) { _doUpdate = doUpdate; }
    bool IsUpdating() const { return _doUpdate; }
    RangeWeaponAnimationController* AnimationController() const { return _animationController.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// One frame of the cadence: in combat, leave without a target, else wait out the interval and start an
    /// attack when the state machine allows; out of combat, enter it on a target.
    void CadenceStep(bool hasTarget);
    /// In combat (idle), with the attack pose and the aim.
    void EnterCombatPose();
    void ShowVisual(bool shown);
    void Recoil();
    /// [Units: m] the owner's attack reach (its weapon controller is looked up on first use).
    float AttackRange() const;
    /// One shot: a projectile with this weapon's damage at the position and rotation, travel twice the reach,
    /// aimed at the hero's target (at the projectile's height unless `keepTargetHeight`) or straight ahead.
    /// Null when its type has no pool.
    Projectile* Fire(engine::Vector3 position, engine::Quaternion rotation, bool keepTargetHeight);

    bool _isNormalAttackReady = false;

private:
    engine::Vector3 AimPoint(engine::Vector3 projectilePosition, bool keepTargetHeight) const;

    engine::Handle<RangeWeaponAnimationController> _animationController;
    mutable engine::Handle<WeaponController> _weaponController;
    engine::Tween _recoilTween;
    bool _doUpdate = true;
};
