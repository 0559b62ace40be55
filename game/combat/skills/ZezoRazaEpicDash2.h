#pragma once
// Zezo Raza's epic dash: the hero leaps onto the target. The hero leaves the party list and is hidden and
// switched off while a dash projectile flies the arc and deals the damage; when the dash lands the hero is
// back on the landing point, at the end of the party list, with its weapons put away.
#include "combat/skills/ProjectileSkill.h"
#include "engine/tween/Ease.h"

class ZezoRazaEpicDash2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(ZezoRazaEpicDash2)

    float randomTargetPosMultiplier = 0.5f;
    /// [Units: m] the upgraded dash's hit radius.
    float upgradeCollideRadius = 3.5f;
    float dashHeight = 20.0f;   ///< [Units: m]
    float dashDuration = 2.0f;  ///< [Units: s] of game time
    engine::Ease dashEase = engine::Ease::InOutFlash;

    void OnSkillUse() override;
    bool IsDashing() const { return _dashing; }
    engine::Vector3 LandingPoint() const { return _landingPoint; }

private:
    void SwitchHero(bool on);
    void Land();

    engine::Vector3 _landingPoint;
    bool _dashing = false;
    bool _steppedOut = false;
};
