/*
 * Fires one standard projectile per offset of the level, all from the same spawn point, and
 * nothing without a target.
 */
#include "combat/skills/BoomtimeBobMultipleBombs1.h"

#include "engine/particles/ParticleSystem.h"

const std::vector<float>& BoomtimeBobMultipleBombs1::Offsets(int level) {
    static const std::vector<float> base{-0.5f, 0.5f};
    static const std::vector<float> upgrade{-1.25f, -0.5f, 0.5f, 1.25f};
    return level >= 2 ? upgrade : base;
}

void BoomtimeBobMultipleBombs1::OnSkillUse() {
    engine::Vector3 target;
    if (!TargetPosition(target)) return;
    // The offsets follow the hero's right, not the world's x, so the row of bombs turns with him.
    for (float offset : Offsets(skillLevel)) {
        if (engine::ParticleSystem* muzzle = muzzleSkill.Get()) muzzle->Play();
        FireStandard(SpawnPosition(), engine::Quaternion::Identity(), target + HeroRight() * offset);
    }
}
