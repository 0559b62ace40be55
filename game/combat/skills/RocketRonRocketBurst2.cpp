/*
 * Fires a volley in one call, with its rockets sharing one facing and one target position.
 */
#include "combat/skills/RocketRonRocketBurst2.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void RocketRonRocketBurst2::OnSkillUse() {
    engine::Vector3 target;
    // Without a target, neither the muzzle effect nor a rocket is started.
    if (!TargetPosition(target)) return;
    if (engine::ParticleSystem* muzzle = muzzleSkill.Get()) muzzle->Play();
    const int count = skillLevel >= 2 ? upgradeRocketCount : rocketCount;
    const engine::Quaternion facing = engine::Quaternion::LookRotation(GetTransform().Forward());
    for (int i = 0; i < count; ++i) FireStandard(SpawnPosition(), facing, target);
}
