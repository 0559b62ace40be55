/*
 * Runs a boss's charge in two phases, a wind-up and a roll. RollRoutine keeps the time, sets the
 * animation triggers and sends the boss off, while Update does the work of each frame: turning to
 * the target during the wind-up and looking for hits during the roll. The two share _isRolling,
 * which tells Update the phase, and _hitThisRoll, which keeps an object from being hit twice. The
 * stroll hold lasts for the whole attack, and both the routine's end and TerminateAttackBehaviour
 * release it.
 */
#include "combat/BossRollAttackBehaviour.h"

#include <algorithm>
#include <cmath>

#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/EnemyNavigationController.h"
#include "combat/StandartStraightFillPreview.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void BossRollAttackBehaviour::OnCreate() {
    EnemyAttackBehaviour::OnCreate();
    if (!animatorEventTransmitter)
        if (Enemy* enemy = BelongsTo())
            animatorEventTransmitter.Reset(enemy->GetComponentInChildren<AnimatorEventTransmitter>(true));
}

void BossRollAttackBehaviour::SetHold(bool hold) {
    if (Enemy* enemy = BelongsTo()) enemy->strollAroundHoldFlag = hold;
}

void BossRollAttackBehaviour::Trigger(Zubaris::Utilities::AnimationParameterHashPair& parameter) {
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        if (engine::Animator* animator = transmitter->GetAnimator()) animator->SetTrigger(parameter.Hash());
}

float BossRollAttackBehaviour::RollDuration() const {
    Enemy* enemy = BelongsTo();
    EnemyNavigationController* navigation = enemy != nullptr ? enemy->NavigationController() : nullptr;
    engine::NavMeshAgent* agent = navigation != nullptr ? navigation->Agent() : nullptr;
    const float speed = agent != nullptr ? agent->Speed() : 0.0f;
    // A boss slowed to a stand would wait for ever with its stroll held: the roll then does not happen, and
    // no roll outlasts the safety time of a stuck attack.
    if (!(speed > 1e-3f) || !std::isfinite(rollDistance)) return 0.0f;
    // 8 m at a speed of 4 lasts 2 s; a negative distance gives 0.
    return std::clamp(rollDistance / speed, 0.0f, SafetyTimeOut);
}

void BossRollAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    // Two routines at once would both change the phase and the hold.
    _routine.Stop();
    _routine = StartRoutine(RollRoutine());
}

engine::Routine BossRollAttackBehaviour::RollRoutine() {
    SetHold(true);
    Trigger(readyToAttackAnimParameter);
    if (StandartStraightFillPreview* preview = attackPreview.Get()) preview->Setup(gettingReadyTime, rollDistance);
    co_await engine::WaitForSeconds(gettingReadyTime);

    _isRolling = true;
    Trigger(startRollingAnimParameter);
    if (StandartStraightFillPreview* preview = attackPreview.Get()) preview->ResetAndDespawn();
    // The speed is read once here, so a slowdown during the roll does not lengthen it.
    const float duration = RollDuration();
    // The facing is fixed from here on, because Update stops turning the boss once _isRolling is
    // set.
    if (Enemy* enemy = BelongsTo())
        if (EnemyNavigationController* navigation = enemy->NavigationController())
            navigation->SetDestination(GetTransform().Position() + GetTransform().Forward() * rollDistance);
    co_await engine::WaitForSeconds(duration);

    _isRolling = false;
    Trigger(stopAttackAnimParameter);
    ReportCompletion();
    // Without this the next roll would pass through everyone hit by this one.
    _hitThisRoll.clear();
    SetHold(false);
}

bool BossRollAttackBehaviour::AlreadyHit(const engine::GameObject& object) const {
    // An empty handle matches nothing, since the address of object is never null.
    return std::any_of(_hitThisRoll.begin(), _hitThisRoll.end(), [&](const auto& hit) { return hit.Get() == &object; });
}

void BossRollAttackBehaviour::Update() {
    if (!_isPerforming) return;
    if (!_isRolling) {
        RotateTowardsTarget();
        return;
    }
    // Raised by one unit so that the sphere surrounds the body and not the boss's ground point.
    const engine::Vector3 centre = GetTransform().Position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, hitRadius, _hitBuffer.data(), HitBufferSize,
                                                             DamageLayerMask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
        if (collider == nullptr) continue;
        engine::GameObject& object = collider->GetGameObject();
        if (AlreadyHit(object)) continue;
        // Noted before the hit runs: the hit may end the attack, which clears this list, and an
        // entry added afterwards would carry over into the next roll.
        _hitThisRoll.emplace_back(&object);
        ExecuteAttackHitBehaviours(object);
        if (!_isPerforming) return;  // the roll ended meanwhile (the boss died)
    }
}

void BossRollAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    _isRolling = false;
    // Otherwise the waiting routine would wake later and start or finish a roll that was called
    // off.
    _routine.Stop();
    if (StandartStraightFillPreview* preview = attackPreview.Get()) preview->ResetAndDespawn();
    _hitThisRoll.clear();
    SetHold(false);
}
