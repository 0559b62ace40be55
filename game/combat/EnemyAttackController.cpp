/*
 * Runs the fight of one unit as a chain of early returns in Update: too far from the spawner,
 * search for a target, dead target, choice of an attack behaviour, chase, attack. The chosen
 * behaviour stays in _currentAttackBehaviour over many frames, because its range decides how close
 * the unit must come. It is let go either by its completion event, which stamps _lastAttackTime
 * and sets Idle, or by ClearAttackBehaviour, which cuts it short. Two clocks hold the unit back:
 * attackCooldown blocks search and attack, and _lastAttackTime spaces the attacks.
 */
#include "combat/EnemyAttackController.h"

#include <algorithm>

#include "combat/Enemy.h"
#include "combat/EnemyAttackBehaviour.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyNavigationController.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/IEnemyParty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/extensions/Vector3Extensions.h"

using Kelvo::Extensions::Vector3Extensions;

namespace {
// Looked up anew on each call. The callers read null as "no hero found" and "target not alive".
IEnemyParty* Party() {
    EnemyManager* manager = EnemyManager::Instance();
    return manager != nullptr ? manager->Party() : nullptr;
}
} // namespace

void EnemyAttackController::OnCreate() {
    _enemy.Reset(GetComponent<Enemy>());
    if (Enemy* enemy = _enemy.Get()) {
        enemy->OnActivated.Subscribe(*this, [this] { OnSpawnerActivated(); });
        enemy->OnStartedDying.Subscribe(*this, [this](Enemy* dying) { OnEnemyDeathStarted(dying); });
    }
}

// The subscribed lambdas capture this, so they are taken off by owner before the component goes,
// including the one on a behaviour still in progress.
void EnemyAttackController::OnDestroy() {
    if (Enemy* enemy = _enemy.Get()) {
        enemy->OnActivated.UnsubscribeOwner(this);
        enemy->OnStartedDying.UnsubscribeOwner(this);
    }
    if (EnemyAttackBehaviour* behaviour = _currentAttackBehaviour.Get())
        behaviour->AttackBehaviourCompleted.UnsubscribeOwner(this);
}

// Without a party this is false, so Update drops the target and returns the unit to Idle.
bool EnemyAttackController::IsTargetAlive(engine::Component& target) const {
    IEnemyParty* party = Party();
    return party != nullptr && party->IsHeroAlive(target);
}

// With max_dist 15 and heroes at 12 m and 4 m, the one at 12 m is returned if it comes first in
// the party. A hero at exactly max_dist still counts.
engine::Component* EnemyAttackController::FindClosestCharacter(float max_dist) const {
    IEnemyParty* party = Party();
    if (party == nullptr) return nullptr;
    const engine::Vector3 position = GetTransform().Position();
    const int count = party->PartyHeroCount();
    for (int i = 0; i < count; ++i) {
        // A party slot may be null. The negated <= below also skips a hero whose distance is not a
        // number.
        engine::Component* hero = party->PartyHero(i);
        // The distance first: most units are out of reach of every hero, and then none is asked whether alive.
        if (hero == nullptr || !(engine::Vector3::Distance(hero->GetTransform().Position(), position) <= max_dist)) continue;
        if (party->IsHeroAlive(*hero)) return hero;
    }
    return nullptr;
}

// Unlike SetTargetIfThereIsNoTarget, this replaces a target the unit already has.
void EnemyAttackController::SetAttackTarget(engine::Component* attack_target) {
    _attackTarget.Reset(attack_target);
    if (Enemy* enemy = _enemy.Get())
        if (EnemyPackSpawner* spawner = enemy->Spawner()) spawner->SetPackTarget(attack_target);
}

void EnemyAttackController::SetTargetIfThereIsNoTarget(engine::Component* target) {
    if (_attackTarget.Get() == nullptr) _attackTarget.Reset(target);
}

// The pack is told even when this unit keeps an earlier target of its own.
void EnemyAttackController::OnAttackedBy(engine::Component* character) {
    if (character == nullptr) return;
    SetTargetIfThereIsNoTarget(character);
    if (Enemy* enemy = _enemy.Get())
        if (EnemyPackSpawner* spawner = enemy->Spawner()) spawner->SetPackTarget(character);
}

// Update asks this before StartNewAttackBehaviour, so a unit with nothing available does not log a
// message each frame.
bool EnemyAttackController::IsThereAnyAvailableAttackBehaviour() const {
    return std::any_of(attackSet.attackBehaviours.begin(), attackSet.attackBehaviours.end(), [](const auto& handle) {
        EnemyAttackBehaviour* behaviour = handle.Get();
        return behaviour != nullptr && behaviour->IsAvailable();
    });
}

// Two passes over the set: the first sums the weights of the available behaviours, the second
// walks the same list until the running sum exceeds the drawn r. With weights 1, 3 and 0 the total
// is 4: r = 0 picks the first, r = 1 to 3 the second, and the third is not drawn.
EnemyAttackBehaviour* EnemyAttackController::GetAttackBehaviour() {
    EnemyAttackBehaviour* first = nullptr;
    // Wider than int, so that adding large weights cannot overflow.
    long long total = 0;
    for (const auto& handle : attackSet.attackBehaviours) {
        EnemyAttackBehaviour* behaviour = handle.Get();
        if (behaviour == nullptr || !behaviour->IsAvailable()) continue;
        if (first == nullptr) first = behaviour;
        total += std::max(0, behaviour->selectionWeight);  // a negative weight counts as none
    }
    if (first == nullptr) {
        engine::Log::Info("No Valid Attack Behaviour Exists!");
        return nullptr;
    }
    // When the available weights are all zero or negative there is nothing to draw from, so list
    // order decides.
    if (!attackSet.randomizeAttackBehaviours || total <= 0) return first;
    const int r = engine::Random::Range(0, static_cast<int>(std::min<long long>(total, 0x7FFFFFFF)));
    long long running = 0;
    for (const auto& handle : attackSet.attackBehaviours) {
        EnemyAttackBehaviour* behaviour = handle.Get();
        if (behaviour == nullptr || !behaviour->IsAvailable()) continue;
        running += std::max(0, behaviour->selectionWeight);
        if (running > r) return behaviour;
    }
    return first;
}

// Only chooses and subscribes; the attack itself starts in Update. The handle is overwritten
// without unsubscribing from its former behaviour, so that one must be cleared first.
void EnemyAttackController::StartNewAttackBehaviour() {
    EnemyAttackBehaviour* behaviour = GetAttackBehaviour();
    _currentAttackBehaviour.Reset(behaviour);
    if (behaviour == nullptr) {
        engine::Log::Info("Attack Set Is Null Or There Are No Attack Behaviours!");
        return;
    }
    behaviour->AttackBehaviourCompleted.Subscribe(*this,
                                                  [this](bool success) { OnCurrentAttackBehaviourCompleted(success); });
}

void EnemyAttackController::StartAttacking() {
    if (attackSet.attackBehaviours.empty()) {
        engine::Log::Info("Attack Set Is Null Or There Are No Attack Behaviours!");
        return;
    }
    StartNewAttackBehaviour();
}

void EnemyAttackController::ClearAttackBehaviour() {
    if (EnemyAttackBehaviour* behaviour = _currentAttackBehaviour.Get()) {
        // Unsubscribe before terminating: a completion raised by the termination would otherwise
        // run OnCurrentAttackBehaviourCompleted and count as a finished attack.
        behaviour->AttackBehaviourCompleted.UnsubscribeOwner(this);
        behaviour->TerminateAttackBehaviour();
    }
    _currentAttackBehaviour.Reset();
}

void EnemyAttackController::ResetAttack() {
    ClearAttackBehaviour();
    _attackTarget.Reset();
}

// Update calls this again each frame the unit is still too far out, which renews the cooldown. The
// second of waiting therefore runs from the last such frame: at time 10 the next search comes
// after 11.
void EnemyAttackController::ChasedTooFar() {
    if (Enemy* enemy = _enemy.Get())
        if (EnemyNavigationController* navigation = enemy->NavigationController()) navigation->StrollAround();
    attackCooldown = engine::Time::TimeF() + 1.0f;
    ClearAttackBehaviour();
    _attackTarget.Reset();
}

// Height is ignored. With an attackRange of 2 the chase goes on beyond 2.2 m. False means "do not
// move", not "in range": it is also the answer for a stationary unit or a missing target.
bool EnemyAttackController::ShouldChase() const {
    Enemy* enemy = _enemy.Get();
    engine::Component* target = _attackTarget.Get();
    EnemyAttackBehaviour* behaviour = _currentAttackBehaviour.Get();
    if (isStationary || enemy == nullptr || target == nullptr || behaviour == nullptr) return false;
    if (enemy->State() == EEnemyState::Attacking) return false;
    return Vector3Extensions::DistanceXZ(target->GetTransform().Position(), GetTransform().Position()) >
           behaviour->attackRange + ChaseTolerance;
}

// Called each frame of a chase, so the destination follows a moving hero.
void EnemyAttackController::Chase() {
    Enemy* enemy = _enemy.Get();
    engine::Component* target = _attackTarget.Get();
    if (enemy == nullptr || target == nullptr) return;
    if (EnemyNavigationController* navigation = enemy->NavigationController())
        navigation->SetDestination(target->GetTransform().Position());
}

void EnemyAttackController::OnSpawnerActivated() { attackCooldown = engine::Time::TimeF() + 0.5f; }

void EnemyAttackController::OnEnemyDeathStarted(Enemy*) { ResetAttack(); }

// A failed attack is handled like a successful one. The event is raised while the behaviour is
// still current, so a listener can read it through CurrentAttackBehaviour.
void EnemyAttackController::OnCurrentAttackBehaviourCompleted(bool) {
    EnemyAttackBehaviour* behaviour = _currentAttackBehaviour.Get();
    if (behaviour == nullptr) return;
    AttackBehaviourCompleted.Raise();
    behaviour->AttackBehaviourCompleted.UnsubscribeOwner(this);
    // The set counts as completed when its last listed behaviour ends, whether or not the others
    // have run.
    if (!attackSet.attackBehaviours.empty() && attackSet.attackBehaviours.back().Get() == behaviour)
        AttackSetCompleted.Raise();
    _lastAttackTime = engine::Time::TimeF();
    _currentAttackBehaviour.Reset();
    if (Enemy* enemy = _enemy.Get()) enemy->SetState(EEnemyState::Idle);
}

void EnemyAttackController::Update() {
    Enemy* enemy = _enemy.Get();
    if (enemy == nullptr) return;
    const EEnemyState state = enemy->State();
    if (state == EEnemyState::Dead) return;
    if (state == EEnemyState::Attacking && enemy->strollAroundHoldFlag) return;

    EnemyPackSpawner* spawner = enemy->Spawner();
    if (spawner == nullptr) return;
    const engine::Vector3 home = spawner->GetTransform().Position();
    // Measured on the ground from the spawner, not from where the chase began. It comes before the
    // IsActive check, so a unit far out turns back even when its pack is inactive.
    if (engine::Vector2::Distance(enemy->Vector2Position(), Vector3Extensions::XZ(home)) > maxChaseDistance) {
        ChasedTooFar();
        enemy->SetState(EEnemyState::Idle);
        return;
    }
    if (!spawner->IsActive()) return;

    const float now = engine::Time::TimeF();
    // While the cooldown runs the frame goes on without a target: a behaviour may be chosen, but
    // neither chase nor attack can start.
    if (enemy->State() == EEnemyState::Idle && _attackTarget.Get() == nullptr && now > attackCooldown) {
        engine::Component* found = FindClosestCharacter(aggressionRange);
        if (found == nullptr) return;
        SetAttackTarget(found);
    }
    // Read only now, because the search above may just have set it.
    engine::Component* target = _attackTarget.Get();
    if (target != nullptr && !IsTargetAlive(*target)) {
        ClearAttackBehaviour();
        _attackTarget.Reset();
        enemy->SetState(EEnemyState::Idle);
        return;
    }
    if (target != nullptr && (enemy->State() == EEnemyState::Idle || enemy->State() == EEnemyState::Chasing))
        enemy->RotateToDirection(target->GetTransform().Position() - GetTransform().Position());

    // Must come before ShouldChase, which needs the range of the chosen behaviour and is false
    // without one.
    if (_currentAttackBehaviour.Get() == nullptr) {
        if (!IsThereAnyAvailableAttackBehaviour()) return;
        StartNewAttackBehaviour();
    }
    if (ShouldChase()) {
        Chase();
        enemy->SetState(EEnemyState::Chasing);
        return;
    }
    // A frozen unit already stands still; stopping it would lift its freeze.
    if (enemy->State() == EEnemyState::Chasing)
        if (EnemyNavigationController* navigation = enemy->NavigationController(); navigation != nullptr && !navigation->IsPaused())
            navigation->StopMoving();
    EnemyAttackBehaviour* behaviour = _currentAttackBehaviour.Get();
    // _lastAttackTime starts at the lowest float, so the first attack has no delay. With a delay
    // of 1, an attack completed at 20 lets the next one start after 21.
    if (behaviour != nullptr && target != nullptr && now - _lastAttackTime > delayBetweenAttackBehaviours &&
        now >= attackCooldown) {
        // The state is set first: an attack that completes inside PerformAttack sets Idle, and
        // setting Attacking afterwards would overwrite that.
        enemy->SetState(EEnemyState::Attacking);
        behaviour->PerformAttack();
    }
}
