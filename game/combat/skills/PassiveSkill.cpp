/*
 * Picks currentValue from the level; an unlock at level 2 or above takes upgradeValue.
 */
#include "combat/skills/PassiveSkill.h"

void PassiveSkill::Unlocked() {
    CharacterSkill::Unlocked();
    currentValue = skillLevel >= 2 ? upgradeValue : baseValue;
}

void PassiveSkill::Upgrade() {
    CharacterSkill::Upgrade();
    currentValue = upgradeValue;
}
