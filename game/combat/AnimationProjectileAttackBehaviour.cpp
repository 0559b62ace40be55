/*
 * Fires one projectile straight ahead when the attack clip's event arrives. PerformAttack starts
 * the charge and the animation, Update turns the enemy while the attack is being performed, and
 * OnShotEvent fires and reports completion.
 */
#include "combat/AnimationProjectileAttackBehaviour.h"

#include "engine/core/Transform.h"

void AnimationProjectileAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    Play(chargeUpParticle.Get());
    FireTrigger();
}

void AnimationProjectileAttackBehaviour::Update() {
    if (_isPerforming) RotateTowardsTarget();
}

void AnimationProjectileAttackBehaviour::OnShotEvent(const std::string& /*id*/) {
    StopAndClear(chargeUpParticle.Get());
    Play(fireParticle.Get());
    engine::Transform* origin = firingOrigin.Get();
    // The origin gives only the position; the direction is the enemy's own facing.
    FireProjectile(origin != nullptr ? origin->Position() : GetTransform().Position(),
                   engine::Quaternion::LookRotation(GetTransform().Forward()));
    ReportCompletion();
}

void AnimationProjectileAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    StopAndClear(chargeUpParticle.Get());
}
