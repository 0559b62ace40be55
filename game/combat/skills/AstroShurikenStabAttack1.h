#pragma once
// Astro Shuriken's stab attack: a fan of returning stars thrown ahead, each coming back to the hero. Star i of
// n turns (stabDegrees / test) x (i - (n - 1) / 2) degrees from hero forward; the half is a real division, so
// an even fan is symmetric too (two stars at -0.5 and +0.5 steps).
#include <vector>

#include "combat/skills/ProjectileSkill.h"

class AstroShurikenStabAttack1 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(AstroShurikenStabAttack1)

    int stabCount = 3;
    int upgradeStabCount = 5;
    float stabDegrees = 25.0f;
    /// Divides the fan step. [Limit: != 0, checked at load]
    float test = 1.0f;

    void Unlocked() override;
    void Upgrade() override;
    void OnSkillUse() override;
    int CurrentStabCount() const { return _currentStabCount; }
    /// The stars' turns from hero forward, in degrees.
    static std::vector<float> FanAngles(int count, float stabDegrees, float test);

private:
    int _currentStabCount = 0;
};
