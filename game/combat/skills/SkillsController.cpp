/*
 * Forwards unlocks, upgrades and the hero's level to two skill components and reports their state;
 * an empty slot is tolerated by each call.
 */
#include "combat/skills/SkillsController.h"

#include "combat/skills/ActiveSkill.h"
#include "engine/log/Log.h"

void SkillsController::UnlockFirstSkill() {
    CharacterSkill* skill = skill1.Get();
    if (skill == nullptr) {
        engine::Log::Warning("Birinci skill referans edilmemiş");
        return;
    }
    skill->Unlocked();
}

void SkillsController::UnlockSecondSkill() {
    CharacterSkill* skill = skill2.Get();
    if (skill == nullptr) {
        engine::Log::Warning("İkinci skill referans edilmemiş");
        return;
    }
    engine::Log::Info("Skill2 Unlocked");
    skill->Unlocked();
}

// Id 0 means the first skill; any other number, not just 1, reaches the second.
void SkillsController::SkillLevelUp(int skillId) {
    if (CharacterSkill* skill = (skillId == 0 ? skill1 : skill2).Get()) skill->Upgrade();
}

void SkillsController::SetLevel(int level) {
    // The cast gives null both for an empty slot and for a skill that is not active, so neither
    // receives a level.
    for (CharacterSkill* skill : {skill1.Get(), skill2.Get()})
        if (auto* active = dynamic_cast<ActiveSkill*>(skill)) active->SetLevel(level);
}

std::vector<SkillReportEntry> SkillsController::SkillStates() const {
    std::vector<SkillReportEntry> states;
    for (const CharacterSkill* skill : {skill1.Get(), skill2.Get()}) {
        if (skill == nullptr) continue;
        // Empty slots add no entry, so an index in this list need not equal the skill id.
        states.push_back({skill->TypeName(), skill->skillLevel, skill->skillLevel > 0, skill->CooldownLeft()});
    }
    return states;
}
