#pragma once
// Sharper aim: a CritChance bonus of the skill's value on the hero, one modifier changed in place on upgrade.
#include "combat/skills/PassiveSkill.h"

class SpaceSoldierAccurateShot1 : public PassiveSkill {
public:
    STRANDED_SKILL_TYPE(SpaceSoldierAccurateShot1)

    void Unlocked() override;
    void Upgrade() override;

private:
    void Apply();
};
