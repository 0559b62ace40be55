#pragma once
// The hero's two skills and the only way in from outside: the level rewards unlock and upgrade them and pass
// the hero's level on to the active ones.
#include "combat/skills/CharacterSkill.h"
#include "engine/core/Handle.h"
#include "heroes/ICharacterSkills.h"

class SkillsController : public engine::Component, public ICharacterSkills {
public:
    engine::Handle<CharacterSkill> skill1;
    engine::Handle<CharacterSkill> skill2;

    /// Unlocks the first skill; "Birinci skill referans edilmemiş" when there is none.
    void UnlockFirstSkill() override;
    /// Unlocks the second skill ("Skill2 Unlocked"); "İkinci skill referans edilmemiş" when there is none.
    void UnlockSecondSkill() override;
    void SkillLevelUp(int skillId) override;
    void SetLevel(int level) override;
    std::vector<SkillReportEntry> SkillStates() const override;
};
