/*
 * Sends one enemy to destinations through its navigation agent and checks every frame whether it
 * has arrived. SetDestination starts a walk. Update ends it on arrival and raises the events,
 * while StopMoving and ResetNavMesh cancel it without raising any of them. A pause disables the
 * agent, and since SetDestination and Update both require an active one, they do nothing until it
 * is lifted.
 */
#include "combat/EnemyNavigationController.h"

#include <algorithm>

#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/EnemyAnimatorController.h"
#include "combat/EnemyPackSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "foundation/StatsController.h"
#include "foundation/utilities/MathHelpers.h"

using Kelvo::StatsController::StatType;

void EnemyNavigationController::OnCreate() {
    _enemy.Reset(GetComponent<Enemy>());
    _agent.Reset(GetComponent<engine::NavMeshAgent>());
    _transmitter.Reset(GetComponentInChildren<AnimatorEventTransmitter>(true));
    if (changeNavMeshSpeedFromAnimationEvents)
        if (AnimatorEventTransmitter* transmitter = _transmitter.Get())
            transmitter->AnimationEventFloatTriggered.Subscribe(
                *this, [this](float value) { SetNavMeshSpeedMultiplier(value); });
}

// The handler captures `this`, so it is withdrawn here in case the transmitter outlives this
// component.
void EnemyNavigationController::OnDestroy() {
    if (AnimatorEventTransmitter* transmitter = _transmitter.Get()) transmitter->AnimationEventFloatTriggered.UnsubscribeOwner(this);
}

// Gives 0 when the unit, its stats or this stat is missing, so such a unit stands still instead of
// moving at some default speed.
float EnemyNavigationController::MovementSpeedStat() const {
    Enemy* enemy = _enemy.Get();
    auto* stats = enemy != nullptr ? enemy->StatsController() : nullptr;
    const Kelvo::StatsController::Stat* stat = stats != nullptr ? stats->GetStatByType(StatType::MovementSpeed) : nullptr;
    return stat != nullptr ? stat->Value() : 0.0f;
}

void EnemyNavigationController::Init() {
    // The unit calls this from its own OnCreate, which comes before this component's.
    if (_enemy.Get() == nullptr) _enemy.Reset(GetComponent<Enemy>());
    if (_agent.Get() == nullptr) _agent.Reset(GetComponent<engine::NavMeshAgent>());
    engine::NavMeshAgent* agent = _agent.Get();
    Enemy* enemy = _enemy.Get();
    if (agent == nullptr || enemy == nullptr) return;
    // A stat pushed below zero by modifiers counts as 0 here.
    agent->SetSpeed(std::max(0.0f, MovementSpeedStat()));
    if (auto* stats = enemy->StatsController())
        if (const auto* acceleration = stats->GetStatByType(StatType::Acceleration))
            agent->SetAcceleration(std::max(0.0f, acceleration->Value()));
}

void EnemyNavigationController::SetDestination(engine::Vector3 pos) {
    if (!IsActive()) return;
    _hasDestination = true;
    if (Enemy* enemy = _enemy.Get())
        if (EnemyAnimatorController* animator = enemy->AnimatorController()) animator->StartMovementAnimation();
    // `_agent` needs no null test of its own, as IsActive has just confirmed it.
    _agent->SetDestination(pos);
}

void EnemyNavigationController::StopMoving() {
    // The pause is lifted first, so that the agent is enabled again before its path is cleared
    // below.
    if (_isPaused) TogglePause(false);
    if (Enemy* enemy = _enemy.Get())
        if (EnemyAnimatorController* animator = enemy->AnimatorController()) animator->StopMovementAnimation();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->ResetPath();
    _hasDestination = false;
    _isStrolling = false;
    // An animation event may have left a lower multiplier behind; the next walk should begin at
    // the full stat speed.
    if (changeNavMeshSpeedFromAnimationEvents) SetNavMeshSpeedMultiplier(1.0f);
}

void EnemyNavigationController::StrollAround() {
    engine::Vector3 center = GetTransform().Position();
    if (Enemy* enemy = _enemy.Get())
        if (EnemyPackSpawner* spawner = enemy->Spawner()) center = spawner->GetTransform().Position();
    // Angles from 0 to 360 and an inner radius of 0 turn the partial donut into a full disc around
    // the centre.
    SetDestination(Zubaris::Utilities::MathHelpers::GetRandomPositionFromPartialDonut(center, 0.0f, 360.0f, 0.0f,
                                                                                      StrollRadius));
    _isStrolling = true;
}

void EnemyNavigationController::TogglePause(bool flag) {
    // Stored before the agent test, so IsPaused reports the request even when there is no agent.
    _isPaused = flag;
    engine::NavMeshAgent* agent = _agent.Get();
    if (agent == nullptr) return;
    if (flag) {
        agent->SetEnabled(false);
    } else {
        agent->SetEnabled(true);
        agent->ResetPath();
    }
}

// Unlike StopMoving, this leaves the walk animation and the speed multiplier as they are.
void EnemyNavigationController::ResetNavMesh() {
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetEnabled(true);
        agent->ResetPath();
    }
    _hasDestination = false;
    _isStrolling = false;
}

void EnemyNavigationController::Disable() {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
}

// Starts from the stat each time, so multipliers replace one another instead of stacking: with a
// stat of 2.5, a call with 0.5 gives 1.25 and a later call with 1 gives 2.5 again.
void EnemyNavigationController::SetNavMeshSpeedMultiplier(float mult) {
    NavMeshSpeedMultiplier = mult;
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetSpeed(std::max(0.0f, MovementSpeedStat() * mult));
}

bool EnemyNavigationController::IsActive() const {
    engine::NavMeshAgent* agent = _agent.Get();
    return agent != nullptr && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
}

bool EnemyNavigationController::MayHaveArrived(const engine::NavMeshAgent& agent) const {
    // A complete path ends at the destination, so the distance left along it is at least the straight one:
    // while that is clearly longer than the arrival distance the walk along the path need not be measured.
    // (The margin covers the agent's move of this frame, which its transform may not show yet.)
    if (agent.PathStatus() == engine::NavMeshPathStatus::Complete) {
        const engine::Vector3 position = GetTransform().Position();
        const engine::Vector3 destination = agent.Destination();
        const float dx = destination.x - position.x, dz = destination.z - position.z;
        // Height is left out, which can only make the distance shorter, so the shortcut never
        // rejects a unit that is close. An offset of 3 and 4 gives 25, above 1, and returns at
        // once.
        if (dx * dx + dz * dz > ArrivalCheckRange * ArrivalCheckRange) return false;
    }
    // A path that is not complete comes straight here, as it may end short of the destination and
    // the straight distance would prove nothing.
    return agent.RemainingDistance() < ArrivalDistance;
}

void EnemyNavigationController::Update() {
    if (!IsActive()) return;
    engine::NavMeshAgent& agent = *_agent.Get();
    const float dt = engine::Time::DeltaTime();
    // Moves the shown speed part of the way to the real one, so the animation does not jump. At
    // 0.02 s per frame the share is 0.2: from 0 toward 2.5 it goes to 0.5, then 0.9. The clamp
    // stops frames longer than 0.1 s from overshooting.
    _currentSpeed += (agent.Velocity().Magnitude() - _currentSpeed) * std::clamp(10.0f * dt, 0.0f, 1.0f);
    Enemy* enemy = _enemy.Get();
    EnemyAnimatorController* animator = enemy != nullptr ? enemy->AnimatorController() : nullptr;
    if (animator != nullptr) animator->SetMovementSpeed(_currentSpeed);
    // While a path is still being computed, the remaining distance does not yet describe the new
    // walk.
    if (_hasDestination && !agent.PathPending() && MayHaveArrived(agent)) {
        _hasDestination = false;
        if (animator != nullptr) animator->StopMovementAnimation();
        ReachedDestinationEvent.Raise();
        agent.ResetPath();
        if (_isStrolling) {
            // Cleared before the event and after the path reset, so a handler that starts the next
            // stroll keeps both its flag and its path.
            _isStrolling = false;
            StrollEnded.Raise();
        }
    }
}
