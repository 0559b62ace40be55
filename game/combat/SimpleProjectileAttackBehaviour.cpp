#include "combat/SimpleProjectileAttackBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void SimpleProjectileAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    Play(chargeUpParticle.Get());
    // The charge counts real time, as the game's design has it: a spit already charging still leaves while a
    // menu has slowed the game down. The call dies with the unit (pool release) or its attack (termination).
    engine::Handle<SimpleProjectileAttackBehaviour> self(this);
    _firingTimer.Cancel();
    _firingTimer = engine::DelayedCall::After(
        ChargeTime,
        [self] {
            if (SimpleProjectileAttackBehaviour* behaviour = self.Get(); behaviour != nullptr && behaviour->IsPerforming())
                behaviour->Fire();
        },
        true, this);
}

void SimpleProjectileAttackBehaviour::Update() {
    if (_isPerforming) RotateTowardsTarget();
}

void SimpleProjectileAttackBehaviour::Fire() {
    FireTrigger();
    StopAndClear(chargeUpParticle.Get());
    Play(fireParticle.Get());
    engine::Transform* origin = firingOrigin.Get();
    engine::Vector3 position = origin != nullptr ? origin->Position() : GetTransform().Position();
    FireProjectile(position, engine::Quaternion::LookRotation(GetTransform().Forward()));
    ReportCompletion();
}

void SimpleProjectileAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    StopAndClear(chargeUpParticle.Get());
    _firingTimer.Cancel();
}
