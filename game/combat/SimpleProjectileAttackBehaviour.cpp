#include "combat/SimpleProjectileAttackBehaviour.h"

#include "combat/Enemy.h"
#include "combat/EnemyAnimatorController.h"
#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void SimpleProjectileAttackBehaviour::OnCreate() {
    EnemyAttackBehaviour::OnCreate();
    if (!enemyAnimatorController)
        if (Enemy* enemy = BelongsTo()) enemyAnimatorController.Reset(enemy->AnimatorController());
}

void SimpleProjectileAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    if (engine::ParticleSystem* charge = chargeUpParticle.Get()) charge->Play();
    // The charge runs on game time, so an enemy does not fire while a menu has paused the game.
    _firingTimer = ChargeTime;
}

void SimpleProjectileAttackBehaviour::Update() {
    if (!_isPerforming) return;
    RotateTowardsTarget();
    if (_firingTimer < 0.0f) return;
    _firingTimer -= engine::Time::DeltaTime();
    if (_firingTimer <= 0.0f) {
        _firingTimer = -1.0f;
        Fire();
    }
}

void SimpleProjectileAttackBehaviour::Fire() {
    if (EnemyAnimatorController* animator = enemyAnimatorController.Get()) animator->SetTrigger(attackAnimParameter);
    StopEffects();
    if (engine::ParticleSystem* fire = fireParticle.Get()) fire->Play();
    engine::Transform* origin = firingOrigin.Get();
    engine::Vector3 position = origin != nullptr ? origin->Position() : GetTransform().Position();
    engine::Quaternion rotation = engine::Quaternion::LookRotation(GetTransform().Forward());
    if (ProjectileManager* manager = ProjectileManager::Instance())
        if (Projectile* projectile = manager->Spawn(projectileType, position, rotation))
            projectile->Shoot(ProjectileData(hitDamage, projectileSpeed, projectileTravelDistance, DamageLayerMask,
                                             CollideLayerMask, &GetGameObject()));
    ReportCompletion();
}

void SimpleProjectileAttackBehaviour::StopEffects() {
    if (engine::ParticleSystem* charge = chargeUpParticle.Get()) {
        charge->Stop();
        charge->Clear();
    }
}

void SimpleProjectileAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    StopEffects();
    _firingTimer = -1.0f;
}
