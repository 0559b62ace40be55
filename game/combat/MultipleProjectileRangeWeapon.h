#pragma once
// A gun that fires a burst of projectiles per attack animation from its spawn points in turn, then rests for a
// burst period. A burst cut short keeps its remaining shots for the next one.
#include <vector>

#include "combat/ProjectileType.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Ticker.h"

namespace engine {
class ParticleSystem;
}
class RangeWeaponAnimationController;

class MultipleProjectileRangeWeapon : public Weapon {
public:
    /// [Units: s] from the attack event to the first shot.
    static constexpr float BurstStartDelay = 0.1f;

    ProjectileType projectileType = ProjectileType::LaserBulletRed;
    float projectileSpeed = 8.0f;
    Ticker firePeriod{1.0f};
    /// The rest after a burst.
    Ticker burstPeriod{1.0f};
    int projectilesPerBurst = 10;
    /// [Units: s]
    float delayBetweenProjectiles = 0.2f;
    /// Used in turn.
    std::vector<engine::Handle<engine::GameObject>> projectileSpawnPoints;
    engine::Handle<engine::GameObject> model;
    float knockbackEffectMultiplier = 0.05f;
    bool doHideWhenNotUsed = false;
    engine::Handle<engine::GameObject> visual;
    /// Parallel to projectileSpawnPoints; missing entries play nothing.
    std::vector<engine::Handle<engine::ParticleSystem>> muzzleVfxs;
    bool startAttackWithoutDelay = false;

    void StartCombat();
    void StartFire();
    void StopCombat();
    /// The hero animator's AttackStarted: the burst starts (ignored while one runs).
    void OnFire();
    void DoUpdate(bool doUpdate) { _doUpdate = doUpdate; }
    bool IsUpdating() const { return _doUpdate; }
    bool IsBursting() const { return _isBursting; }
    bool IsWaitingForBurst() const { return _waitingForBurst; }
    /// Shots left in the current burst.
    int BulletCount() const { return _bulletCount; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Burst(int shots);
    void StopBurst();
    void ShowVisual(bool shown);
    void KeepAttackPose();

    engine::Handle<RangeWeaponAnimationController> _animationController;
    engine::Tween _recoilTween;
    engine::RoutineHandle _burstRoutine;
    bool _isNormalAttackReady = false;
    bool _doUpdate = true;
    bool _isBursting = false;
    bool _waitingForBurst = false;
    int _bulletCount = 0;
};
