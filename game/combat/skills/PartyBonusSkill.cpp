/*
 * Keeps a passive skill's bonuses registered with the roster while the skill is on. Unlocked,
 * Upgrade and OnEnable lead to Apply, OnDisable to Remove, and _applied records whether there is
 * anything to take back.
 */
#include "combat/skills/PartyBonusSkill.h"

#include "heroes/CharactersManager.h"

using namespace Kelvo::StatsController;

void PartyBonusSkill::Unlocked() {
    PassiveSkill::Unlocked();
    Apply();
}

void PartyBonusSkill::Upgrade() {
    // The base runs first because it updates currentValue, from which a subclass may build its
    // bonuses.
    PassiveSkill::Upgrade();
    Apply();
}

std::string PartyBonusSkill::SourceKey(const char* suffix) const {
    return std::string(TypeName()) + ":" + skillName + suffix;
}

void PartyBonusSkill::Apply() {
    CharactersManager* roster = CharactersManager::Instance();
    if (roster == nullptr || skillLevel == 0) return;
    for (const Bonus& bonus : Bonuses())
        roster->AddOrChangeStatModifierEffector(bonus.value, bonus.source, bonus.stat, StatModifierType::PercentageAdd);
    _applied = true;
}

void PartyBonusSkill::Remove() {
    if (!_applied) return;
    _applied = false;
    // At teardown the roster may be gone already: its heroes go with it.
    CharactersManager* roster = CharactersManager::Instance();
    if (roster == nullptr) return;
    for (const Bonus& bonus : Bonuses()) roster->RemoveModifier(bonus.source);
}

void PartyBonusSkill::OnEnable() {
    // Level 0 means not unlocked yet; Unlocked then does the applying.
    if (skillLevel > 0 && !_applied) Apply();
}

void PartyBonusSkill::OnDisable() { Remove(); }
