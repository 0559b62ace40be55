#pragma once
// Rocket Ron's rocket burst: several rockets at once, all at the target.
#include "combat/skills/ProjectileSkill.h"

namespace engine {
class ParticleSystem;
}

class RocketRonRocketBurst2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(RocketRonRocketBurst2)

    int rocketCount = 3;
    int upgradeRocketCount = 5;
    engine::Handle<engine::ParticleSystem> muzzleSkill;

    void OnSkillUse() override;
};
