/*
 * Plays a death animation, waits, optionally sinks the body into the ground, and then calls back
 * whoever started the death.
 */
#include "combat/AnimationDeathEnemyDieBehaviour.h"

#include "combat/EnemyAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void AnimationDeathEnemyDieBehaviour::OnCreate() { _animatorController.Reset(GetComponent<EnemyAnimatorController>()); }

void AnimationDeathEnemyDieBehaviour::ExecuteDeath(std::function<void()> onCompletedDying) {
    _onCompletedDying = std::move(onCompletedDying);
    if (EnemyAnimatorController* animator = _animatorController.Get()) animator->StartDeathAnimation();
    // With nobody to call back, only the animation plays: neither the wait nor the sink starts.
    if (!_onCompletedDying) return;
    StartRoutine(DeathRoutine());
}

engine::Routine AnimationDeathEnemyDieBehaviour::DeathRoutine() {
    co_await engine::WaitForSeconds(animationWaitTime);
    if (goUndergroundAfterDeath) {
        engine::Transform& transform = GetTransform();
        // A tween still moving this transform would fight the sink.
        engine::Tweens::Kill(&transform);
        // Relative to the current height: from y = 2 a distance of 1.5 ends at 0.5.
        engine::Tween sink = engine::Tweens::MoveY(transform, -goUndergroundDistance, GoUndergroundDuration).SetRelative();
        co_await sink.WaitForCompletion();
    }
    // The member is emptied before the call, so the callback may start another death without its
    // new callback being wiped.
    std::function<void()> done = std::move(_onCompletedDying);
    _onCompletedDying = nullptr;
    if (done) done();
}
