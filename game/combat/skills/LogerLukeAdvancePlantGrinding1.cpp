/*
 * Passes the skill's value to the hero's animator on unlock and upgrade; the base call comes first
 * because it sets the currentValue passed on.
 */
#include "combat/skills/LogerLukeAdvancePlantGrinding1.h"

#include "heroes/CharacterAnimatorController.h"

void LogerLukeAdvancePlantGrinding1::Unlocked() {
    PassiveSkill::Unlocked();
    if (CharacterAnimatorController* animator = characterAnimatorController.Get()) animator->ChainsawSpeedEffector(currentValue);
}

void LogerLukeAdvancePlantGrinding1::Upgrade() {
    PassiveSkill::Upgrade();
    if (CharacterAnimatorController* animator = characterAnimatorController.Get()) animator->ChainsawSpeedEffector(currentValue);
}
