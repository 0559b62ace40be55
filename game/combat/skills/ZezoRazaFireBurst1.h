#pragma once
// Zezo Raza's fire burst: rockets one after the other from around the spawn point at the target (or ahead of
// the hero), the hero standing still meanwhile. A new use restarts the burst.
#include "combat/skills/ProjectileSkill.h"
#include "engine/core/Routine.h"

class ZezoRazaFireBurst1 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(ZezoRazaFireBurst1)

    int rocketCount = 4;
    int upgradeRocketCount = 7;
    float randomStartPositionMultiplier = 0.2f;
    float waitDurationBetweenRockets = 0.15f;  ///< [Units: s]
    float randomTargetPosMultiplier = 2.0f;

    void OnSkillUse() override;

protected:
    void OnDisable() override;

private:
    engine::Routine Burst();
    void HoldHero(bool hold);

    engine::RoutineHandle _burst;
};
