#pragma once
// A gun that fires one projectile per attack animation. It keeps its fire cadence with a ticker, asks the
// weapon state machine before each attack, starts the hero's attack animation and launches the projectile
// when the animation raises AttackStarted.
#include "combat/ProjectileType.h"
#include "combat/Weapon.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Ticker.h"

namespace engine {
class ParticleSystem;
}
class Projectile;
class RangeWeaponAnimationController;

class RangeWeapon : public Weapon {
public:
    ProjectileType projectileType = ProjectileType::LaserBulletRed;
    /// [Units: m/s]
    float projectileSpeed = 8.0f;
    /// The interval between attacks.
    Ticker firePeriod{1.0f};
    engine::Handle<engine::GameObject> projectileSpawnPoint;
    /// The model that recoils, and how far.
    engine::Handle<engine::GameObject> model;
    float knockbackEffectMultiplier = 0.05f;
    /// A loaded-ammunition visual hidden once fired and shown when the next attack starts.
    bool doHideWhenNotUsed = false;
    engine::Handle<engine::GameObject> visual;
    engine::Handle<engine::ParticleSystem> muzzleVfx;
    /// Fire at once on entering combat.
    bool startAttackWithoutDelay = false;
    /// Raised with each launched projectile (a knock-back upgrade listens).
    engine::Event<Projectile*> projectileFire;

    void StartCombat();
    void StartFire();
    void StopCombat();
    /// The hero animator's AttackStarted: the shot.
    void OnFire();
    void DoUpdate(bool doUpdate) { _doUpdate = doUpdate; }
    bool IsUpdating() const { return _doUpdate; }
    /// A fire-rate upgrade replaces the interval.
    void SetNewFireFrequency(float newFireFrequency) { firePeriod.frequency = newFireFrequency; }
    RangeWeaponAnimationController* AnimationController() const { return _animationController.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowVisual(bool shown);
    void Recoil();

    engine::Handle<RangeWeaponAnimationController> _animationController;
    engine::Tween _recoilTween;
    bool _isNormalAttackReady = false;
    bool _doUpdate = true;
};
