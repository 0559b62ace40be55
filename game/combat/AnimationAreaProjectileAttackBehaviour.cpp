/*
 * Fires a full circle of projectiles on the attack clip's event. PerformAttack only shows the
 * charge and sets off the animation; the shot itself waits for OnShotEvent, which swaps the charge
 * for the fire effect, fires the ring and reports completion. Until then Update keeps the enemy
 * turning to its target.
 */
#include "combat/AnimationAreaProjectileAttackBehaviour.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void AnimationAreaProjectileAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    Play(chargeUpParticle.Get());
    FireTrigger();
}

void AnimationAreaProjectileAttackBehaviour::Update() {
    if (_isPerforming) RotateTowardsTarget();
}

void AnimationAreaProjectileAttackBehaviour::FireRing() {
    if (projectileAmount <= 0) return;
    engine::Transform* centre = origin.Get();
    const engine::Vector3 from = centre != nullptr ? centre->Position() : GetTransform().Position();
    const engine::Quaternion turn = GetTransform().Rotation();
    for (int i = 0; i < projectileAmount; ++i) {
        // With 8 projectiles the step is 45 degrees, so i = 2 gives 90 degrees and the direction
        // (0, 0, 1).
        const float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / static_cast<float>(projectileAmount);
        const engine::Vector3 around(std::cos(a), 0.0f, std::sin(a));
        // The start points lie on the world's axes while the directions turn with the enemy, as the game has
        // always fired its rings.
        FireProjectile(from + around * firePointRadius, engine::Quaternion::LookRotation(turn * around));
    }
}

void AnimationAreaProjectileAttackBehaviour::OnShotEvent(const std::string& /*id*/) {
    StopAndClear(chargeUpParticle.Get());
    Play(fireParticle.Get());
    FireRing();
    ReportCompletion();
}

void AnimationAreaProjectileAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    StopAndClear(chargeUpParticle.Get());
}
