#pragma once
// A gun that fires a burst of projectiles per attack animation from its spawn points in turn, then rests for a
// burst period. A burst cut short keeps its remaining shots for the next one.
#include <vector>

#include "combat/ProjectileWeapon.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

class MultipleProjectileRangeWeapon : public ProjectileWeapon {
public:
    /// [Units: s] from the attack event to the first shot.
    static constexpr float BurstStartDelay = 0.1f;

    /// The rest after a burst.
    Ticker burstPeriod{1.0f};
    int projectilesPerBurst = 10;
    /// [Units: s]
    float delayBetweenProjectiles = 0.2f;
    /// Used in turn.
    std::vector<engine::Handle<engine::GameObject>> projectileSpawnPoints;
    /// Parallel to projectileSpawnPoints; missing entries play nothing.
    std::vector<engine::Handle<engine::ParticleSystem>> muzzleVfxs;

    /// In combat with both timers at 0 (no head start).
    void StartCombat() override;
    void StopCombat() override;
    /// The burst starts (ignored while one runs or rests).
    void OnFire() override;
    bool IsBursting() const { return _isBursting; }
    bool IsWaitingForBurst() const { return _waitingForBurst; }
    /// Shots left in the current burst.
    int BulletCount() const { return _bulletCount; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Burst(int shots);
    void StopBurst();

    engine::RoutineHandle _burstRoutine;
    bool _isBursting = false;
    bool _waitingForBurst = false;
    int _bulletCount = 0;
};
