/*
 * Fires a volley, one projectile per clip event, each from the next origin in the list.
 * PerformAttack resets the shot index and starts the charges and the clip; each OnShotEvent then
 * uses the index and moves it on.
 */
#include "combat/AnimationProjectileMultipleAttackBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void AnimationProjectileMultipleAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    _shotIndex = 0;
    for (const auto& charge : chargeUpParticles) Play(charge.Get());
    FireTrigger();
}

void AnimationProjectileMultipleAttackBehaviour::Update() {
    if (_isPerforming) RotateTowardsTarget();
}

void AnimationProjectileMultipleAttackBehaviour::StopCharges() {
    for (const auto& charge : chargeUpParticles) StopAndClear(charge.Get());
}

void AnimationProjectileMultipleAttackBehaviour::OnShotEvent(const std::string& /*id*/) {
    StopCharges();
    for (const auto& fire : fireParticles) Play(fire.Get());
    engine::Vector3 target;
    // Without a target position nothing is fired, though the effects above have already played.
    if (TargetPosition(target) && _shotIndex >= 0 && static_cast<size_t>(_shotIndex) < firingOrigins.size())
        if (engine::Transform* origin = firingOrigins[static_cast<size_t>(_shotIndex)].Get()) {
            const engine::Vector3 from = origin->Position();
            const engine::Vector3 toTarget = target - from;
            // An origin closer than about 0.00001 m to the target gives no usable direction, so
            // the enemy's facing is used.
            engine::Quaternion look = toTarget.SqrMagnitude() > 1e-10f ? engine::Quaternion::LookRotation(toTarget)
                                                                        : engine::Quaternion::LookRotation(GetTransform().Forward());
            FireProjectile(from, look);
        }
    // Counts events, not projectiles: if the second of three origins is unset, the second event
    // fires nothing and the third still uses the third origin.
    ++_shotIndex;
    ReportCompletion();
}

void AnimationProjectileMultipleAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    StopCharges();
}
