/*
 * Runs one enemy unit through its pooled lives: handed out, idling and strolling, hit, dying and
 * given back. Health events drive the fight side: a hit passes the hero on to the attack
 * controller, and a death shuts the unit down, starts the die behaviour, gives rewards and counts
 * the kill. OnDeathCompleted is raised last by FinishDying, either by the die behaviour or
 * directly when there is none. The state gates most of this: once it is Dead, hits, further deaths
 * and strolling are ignored until OnPoolSpawn sets it back to Idle. Component lookups are checked
 * for null, so a unit may lack parts.
 */
#include "combat/Enemy.h"

#include <algorithm>
#include <limits>

#include "combat/EnemyAnimatorController.h"
#include "combat/EnemyAttackController.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/EnemyDieBehaviour.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyNavigationController.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/EnemyRewardBehaviour.h"
#include "combat/EnemyVisualEffectsController.h"
#include "combat/IEnemyParty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "foundation/Damageable.h"
#include "foundation/StatsController.h"
#include "foundation/extensions/Vector3Extensions.h"

using Kelvo::Extensions::Vector3Extensions;

void Enemy::OnCreate() {
    CharacterInteractable::OnCreate();
    _attackController.Reset(GetComponent<EnemyAttackController>());
    _navigationController.Reset(GetComponent<EnemyNavigationController>());
    _visualEffects.Reset(GetComponent<::EnemyVisualEffectsController>());
    _debuffEffects.Reset(GetComponent<::EnemyDebuffEffectsController>());
    _stats.Reset(GetComponent<Kelvo::StatsController::StatsController>());
    _animatorController.Reset(GetComponent<EnemyAnimatorController>());
    _damageable.Reset(GetComponent<Damageable>());
    _dieBehaviour.Reset(GetComponent<EnemyDieBehaviour>());
    _rewardBehaviour.Reset(GetComponent<EnemyRewardBehaviour>());
    // Hits are taken from the moment the unit exists (a unit can be shot in the frame it is handed out).
    if (Damageable* health = _damageable.Get()) {
        health->OnReceivedDamage.Subscribe(
            *this, [this](float, engine::Vector3, engine::Vector3, engine::GameObject* inflictor) {
                OnReceivedDamage(inflictor);
            });
        health->OnDeath.Subscribe(*this, [this] { OnDeath(); });
    }
    if (EnemyNavigationController* navigation = _navigationController.Get()) {
        navigation->Init();
        // The next stroll waits from the end of this one: with an interval of 3 s and up to 2 s of
        // variance, it starts 3 to 5 s later.
        navigation->StrollEnded.Subscribe(
            *this, [this] { _strollTimer = engine::Time::TimeF() + engine::Random::Range(0.0f, STROLL_VARIANCE); });
    }
    RefreshPosition();
}

void Enemy::OnStart() {
    RefreshPosition();
    if (state == EEnemyState::Dead || _isDummy || !strollAroundWhenIdle) return;
    if (EnemyNavigationController* navigation = _navigationController.Get()) navigation->StrollAround();
}

// The subscribed lambdas capture this unit, so they must be gone before it is.
void Enemy::OnDestroy() {
    if (Damageable* health = _damageable.Get()) {
        health->OnReceivedDamage.UnsubscribeOwner(this);
        health->OnDeath.UnsubscribeOwner(this);
    }
    if (EnemyNavigationController* navigation = _navigationController.Get()) navigation->StrollEnded.UnsubscribeOwner(this);
}

void Enemy::RefreshPosition() {
    _vector2Position = Vector3Extensions::XZ(GetTransform().Position());
}

void Enemy::Update() {
    RefreshPosition();
    if (strollAroundHoldFlag || !strollAroundWhenIdle || state == EEnemyState::Dead) return;
    EnemyAttackController* attack = _attackController.Get();
    // A unit in a fight does not wander off: the brain moves it.
    if (attack != nullptr && attack->AttackTarget() != nullptr) return;
    const float now = engine::Time::TimeF();
    // Pushes the timer past the last attack: with the default interval of 3 s, an attack at 10 s
    // puts off strolling until 15 s at least.
    if (attack != nullptr) _strollTimer = std::max(_strollTimer, attack->LastAttackTime() + 2.0f);
    // The timer can lie in the future, which makes the difference negative and simply means
    // waiting. Its starting value, the lowest float, makes the first stroll due at once.
    if (now - _strollTimer >= strollAroundInterval) {
        // Set at the start as well as by StrollEnded, so the unit tries again even if no end is
        // reported.
        _strollTimer = now + engine::Random::Range(0.0f, STROLL_VARIANCE);
        if (EnemyNavigationController* navigation = _navigationController.Get()) navigation->StrollAround();
    }
}

// A null spawner counts as inactive and raises OnDeactivated.
void Enemy::SetParentSpawner(EnemyPackSpawner* spawner) {
    _spawner.Reset(spawner);
    if (spawner != nullptr && spawner->IsActive()) OnActivated.Raise();
    else OnDeactivated.Raise();
}

void Enemy::RotateToDirection(engine::Vector3 dir) {
    if (dir.SqrMagnitude() < 1e-10f) return;
    if (EnemyNavigationController* navigation = _navigationController.Get()) {
        if (navigation->IsPaused()) return;
        // A walking unit is turned along its path by its agent; turning it here as well would fight that turn.
        if (navigation->HasDestination() && navigation->IsActive()) return;
    }
    // Only the turn about the vertical axis is kept, so a target above or below does not tip the
    // unit.
    engine::Vector3 euler = engine::Quaternion::LookRotation(dir).EulerAngles();
    engine::Quaternion heading = engine::Quaternion::Euler(0.0f, euler.y, 0.0f);
    engine::Transform& transform = GetTransform();
    // Turns by a share of the remaining angle, so it slows down as it gets closer: at speed 5 and
    // a 0.02 s frame, a tenth of what is left.
    transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(), heading, engine::Time::DeltaTime() * rotationSpeed));
}

void Enemy::SetDummy() {
    _isDummy = true;
    if (Damageable* health = _damageable.Get()) health->preventDamageFlag = true;
    if (EnemyNavigationController* navigation = _navigationController.Get()) navigation->Disable();
    if (EnemyAttackController* attack = _attackController.Get()) attack->SetEnabled(false);
}

void Enemy::ClearDummy() {
    // The pool is shared with packs that are not dummies: a unit handed out again starts as a normal one.
    if (!_isDummy) return;
    _isDummy = false;
    // Undoes the damage and attack parts of SetDummy; navigation is not touched here.
    if (Damageable* health = _damageable.Get()) health->preventDamageFlag = false;
    if (EnemyAttackController* attack = _attackController.Get()) attack->SetEnabled(true);
}

void Enemy::OnPoolSpawn() {
    // A new number makes completions from earlier lives void: a death begun in life 3 that
    // finishes in life 4 is ignored by the check in OnDeath.
    ++_life;
    _deathCompleted = false;
    state = EEnemyState::Idle;
    strollAroundHoldFlag = false;
    _lastHitter.Reset();
    _strollTimer = std::numeric_limits<float>::lowest();
    ClearDummy();
    if (engine::Collider* collider = Collider()) collider->SetEnabled(true);
    if (EnemyNavigationController* navigation = _navigationController.Get()) {
        if (navigation->IsPaused()) navigation->TogglePause(false);
        navigation->ResetNavMesh();
    }
    if (Damageable* health = _damageable.Get()) health->ResetHealth();
    if (EnemyDieBehaviour* die = _dieBehaviour.Get()) die->ExecuteResurrect();
    RefreshPosition();
}

// Also has to clean up a unit that is taken back alive, so it resets the attack and debuffs
// itself. Dead is the resting state in the pool: it keeps Update from strolling and makes late
// hits do nothing.
void Enemy::OnPoolRelease() {
    if (EnemyAttackController* attack = _attackController.Get()) attack->ResetAttack();
    if (::EnemyDebuffEffectsController* debuffs = _debuffEffects.Get()) debuffs->ResetOnEnemyDeath();
    if (EnemyNavigationController* navigation = _navigationController.Get(); navigation != nullptr && navigation->IsPaused())
        navigation->TogglePause(false);
    strollAroundHoldFlag = false;
    state = EEnemyState::Dead;
}

void Enemy::OnReceivedDamage(engine::GameObject* inflictor) {
    if (state == EEnemyState::Dead) return;
    EnemyManager* manager = EnemyManager::Instance();
    IEnemyParty* party = manager != nullptr ? manager->Party() : nullptr;
    engine::Component* hero = party != nullptr ? party->HeroOf(inflictor) : nullptr;
    // A hit that belongs to no hero clears the last hitter, so the rewards go by the final hit and
    // not by an earlier hero.
    _lastHitter.Reset(hero);
    if (EnemyAttackController* attack = _attackController.Get()) attack->OnAttackedBy(hero);
}

void Enemy::OnDeath() {
    if (state == EEnemyState::Dead) return;  // the health component reports every hit at 0
    // What the rewards need is taken now: a death that completes at once puts the unit back in its pool.
    engine::Handle<engine::Component> lastHitter = _lastHitter;
    const engine::Vector3 deathPosition = GetTransform().Position();
    const EEnemyType kind = type;

    // Raised before the state changes, so listeners still see what the unit was doing. Attack
    // behaviours use this event to stop.
    OnStartedDying.Raise(this);
    state = EEnemyState::Dead;
    if (::EnemyDebuffEffectsController* debuffs = _debuffEffects.Get()) debuffs->ResetOnEnemyDeath();
    ClearInteractors();
    if (engine::Collider* collider = Collider()) collider->SetEnabled(false);
    if (EnemyNavigationController* navigation = _navigationController.Get()) {
        navigation->StopMoving();
        navigation->Disable();
    }

    engine::Handle<Enemy> self(this);
    const std::uint64_t life = _life;
    // May be called long after this method returns, or during ExecuteDeath; the life number ties
    // it to this death.
    auto finish = [self, life] {
        Enemy* enemy = self.Get();
        if (enemy != nullptr && enemy->_life == life) enemy->FinishDying();
    };
    // With a die behaviour, completion is left to it, even if it takes a while. Without one,
    // finish runs at the end, after the rewards.
    bool finishLater = false;
    if (EnemyDieBehaviour* die = _dieBehaviour.Get()) {
        finishLater = true;
        die->ExecuteDeath(finish);
    }

    EnemyManager* manager = EnemyManager::Instance();
    EnemyTypeData* data = manager != nullptr ? manager->GetEnemyTypeData(kind) : nullptr;
    // The count without this kill: 0 for the first one. A negative stored value is read as 0, so
    // -5 gives the rewards 0 and is saved as 1.
    int killCount = data != nullptr ? std::max(0, data->savedData.killCount) : 0;
    if (EnemyRewardBehaviour* reward = _rewardBehaviour.Get()) reward->GiveRewards(lastHitter.Get(), killCount, deathPosition);
    // Stays at the largest int instead of overflowing.
    if (data != nullptr && killCount < std::numeric_limits<int>::max()) data->savedData.killCount = killCount + 1;
    if (manager != nullptr) manager->EnemyKilled(kind);
    if (!finishLater) finish();
}

void Enemy::FinishDying() {
    // Lets the event through once per life, so a die behaviour that calls finish twice does not
    // report the unit twice; OnPoolSpawn clears the flag.
    if (_deathCompleted) return;
    _deathCompleted = true;
    OnDeathCompleted.Raise(this);
}
