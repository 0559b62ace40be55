#include "combat/skills/BulldozerBettyAdvancedMining1.h"

#include "heroes/CharacterAnimatorController.h"

void BulldozerBettyAdvancedMining1::Unlocked() {
    PassiveSkill::Unlocked();
    Apply();
}

void BulldozerBettyAdvancedMining1::Upgrade() {
    PassiveSkill::Upgrade();
    Apply();
}

void BulldozerBettyAdvancedMining1::Apply() {
    CharacterAnimatorController* animator = characterAnimatorController.Get();
    // The content keeps the values above 0; a zero here would wipe the speed for good.
    if (animator == nullptr || !(currentValue > 0.0f)) return;
    animator->PickAxeSpeedEffector(currentValue / _applied);
    _applied = currentValue;
}
