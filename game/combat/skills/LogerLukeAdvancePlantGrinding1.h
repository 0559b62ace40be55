#pragma once
// Faster wood grinding: the chainsaw runs at the skill's value (baseValue once unlocked, upgradeValue once
// upgraded).
#include "combat/skills/PassiveSkill.h"
#include "engine/core/Handle.h"

class CharacterAnimatorController;

class LogerLukeAdvancePlantGrinding1 : public PassiveSkill {
public:
    STRANDED_SKILL_TYPE(LogerLukeAdvancePlantGrinding1)

    engine::Handle<CharacterAnimatorController> characterAnimatorController;

    void Unlocked() override;
    void Upgrade() override;
};
