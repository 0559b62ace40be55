#pragma once
// Aerobot's air strike: after the head lights come on and a wait, rockets fall one by one around the target
// (or beside the hero when the target is gone). The strike outlives the animation; a new use restarts it.
#include "combat/skills/ProjectileSkill.h"
#include "engine/core/Routine.h"

class AerobotHeadLightHandler;

class AerobotAirStrike2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(AerobotAirStrike2)

    int rocketCount = 6;
    /// Where the rockets start, from the hero.
    engine::Vector3 airStrikeStartPosition{0.0f, 14.0f, -4.0f};
    float randomPosMultiplier = 2.0f;
    float waitForAirStrikeAfterTurnedOnHeadLightsDuration = 3.0f;  ///< [Units: s]
    float waitDurationBetweenRockets = 0.15f;                       ///< [Units: s]
    float randomTargetPosMultiplier = 2.0f;

    /// Glow while the strike is called in (optional).
    engine::Handle<AerobotHeadLightHandler> headLights;

    void OnSkillUse() override;
    bool IsStriking() const { return _striking; }

protected:
    void OnDisable() override;

private:
    engine::Routine AirStrikeStart();
    void LightsOff();

    engine::RoutineHandle _strike;
    bool _striking = false;
};
