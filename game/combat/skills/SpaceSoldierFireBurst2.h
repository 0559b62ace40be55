#pragma once
// Space Soldier's fire burst: while unlocked, three shots in a line (the base shot and two from 1 and 2 m ahead);
// once upgraded, the base shot alone.
#include "combat/skills/ProjectileSkill.h"

class SpaceSoldierFireBurst2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(SpaceSoldierFireBurst2)

    void OnSkillUse() override {
        engine::Vector3 target;
        if (!TargetPosition(target)) return;
        ProjectileSkill::OnSkillUse();
        if (skillLevel != 1) return;
        for (float ahead : {1.0f, 2.0f})
            FireStandard(SpawnPosition() + HeroForward() * ahead, FacingHeroForward(), target);
    }
};
