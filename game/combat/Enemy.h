#pragma once
// An enemy unit: a target heroes can pick and an item of its kind's pool. Its body is the components beside
// it: navigation, animator parameters, debuffs, visual effects, stats, health, the combat brain with its
// attack behaviours, one die and one reward behaviour. Its pack spawner hands it out and takes it back.
#include <cstdint>
#include <limits>

#include "combat/EEnemyState.h"
#include "combat/EEnemyType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/PoolObject.h"
#include "heroes/CharacterInteractable.h"

namespace Kelvo::StatsController {
class StatsController;
}
class Damageable;
class EnemyAnimatorController;
class EnemyAttackController;
class EnemyDebuffEffectsController;
class EnemyDieBehaviour;
class EnemyNavigationController;
class EnemyPackSpawner;
class EnemyRewardBehaviour;
class EnemyVisualEffectsController;

class Enemy : public CharacterInteractable, public PoolObject {
public:
    /// [Units: s] random extra delay before a stroll.
    static constexpr float STROLL_VARIANCE = 2.0f;

    /// Turning rate toward a target.
    float rotationSpeed = 5.0f;
    EEnemyState state = EEnemyState::Idle;
    EEnemyType type = EEnemyType::Droid;
    bool strollAroundWhenIdle = true;
    /// [Units: s]
    float strollAroundInterval = 3.0f;
    /// Set by attack behaviours that must not be disturbed: no strolling, and the brain skips its frames while
    /// the unit attacks.
    bool strollAroundHoldFlag = false;
    /// Bosses ignore debuffs and knock-backs.
    bool isBoss = false;

private:
    // What the unit and its components read every frame, kept beside the fields above (on one or two cache
    // lines rather than spread over the whole object).
    engine::Handle<EnemyAttackController> _attackController;
    engine::Handle<EnemyPackSpawner> _spawner;
    engine::Handle<EnemyNavigationController> _navigationController;
    engine::Handle<EnemyAnimatorController> _animatorController;
    engine::Vector2 _vector2Position;
    float _strollTimer = std::numeric_limits<float>::lowest();

public:
    engine::Event<Enemy*> OnStartedDying;
    engine::Event<Enemy*> OnDeathCompleted;
    engine::Event<> OnActivated;
    engine::Event<> OnDeactivated;

    EnemyAttackController* AttackController() const { return _attackController.Get(); }
    EnemyPackSpawner* Spawner() const { return _spawner.Get(); }
    EnemyNavigationController* NavigationController() const { return _navigationController.Get(); }
    ::EnemyVisualEffectsController* EnemyVisualEffectsController() const { return _visualEffects.Get(); }
    ::EnemyDebuffEffectsController* EnemyDebuffEffectsController() const { return _debuffEffects.Get(); }
    Kelvo::StatsController::StatsController* StatsController() const { return _stats.Get(); }
    EnemyAnimatorController* AnimatorController() const { return _animatorController.Get(); }
    Damageable* Health() const { return _damageable.Get(); }
    EnemyDieBehaviour* DieBehaviour() const { return _dieBehaviour.Get(); }
    EnemyRewardBehaviour* RewardBehaviour() const { return _rewardBehaviour.Get(); }
    EEnemyState State() const { return state; }
    EEnemyType Type() const { return type; }
    /// The ground-plane position (x, z), refreshed every frame.
    engine::Vector2 Vector2Position() const { return _vector2Position; }
    /// The hero that hit it last (null when the last hit came from no hero).
    engine::Component* LastHitter() const { return _lastHitter.Get(); }
    bool IsDummy() const { return _isDummy; }
    bool IsEnemy() const override { return true; }

    /// Stores the spawner, then raises OnActivated when it is active, else OnDeactivated.
    void SetParentSpawner(EnemyPackSpawner* spawner);
    void OnSpawnerActivated() { OnActivated.Raise(); }
    void OnSpawnerDeactivated() { OnDeactivated.Raise(); }
    /// Turns toward the heading of `dir` (never tilts).
    void RotateToDirection(engine::Vector3 dir);
    void SetState(EEnemyState newState) { state = newState; }
    /// A training dummy: takes no damage, does not move and never attacks, but can be targeted.
    void SetDummy();

    // The pool's bookkeeping.
    void OnPoolSpawn() override;
    void OnPoolRelease() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnReceivedDamage(engine::GameObject* inflictor);
    void OnDeath();
    void FinishDying();
    void RefreshPosition();
    void ClearDummy();

    engine::Handle<::EnemyVisualEffectsController> _visualEffects;
    engine::Handle<::EnemyDebuffEffectsController> _debuffEffects;
    engine::Handle<Kelvo::StatsController::StatsController> _stats;
    engine::Handle<Damageable> _damageable;
    engine::Handle<EnemyDieBehaviour> _dieBehaviour;
    engine::Handle<EnemyRewardBehaviour> _rewardBehaviour;
    engine::Handle<engine::Component> _lastHitter;
    bool _isDummy = false;
    bool _deathCompleted = false;
    std::uint64_t _life = 0;  // counts hand-outs, so a death completing late cannot end a later life
};
