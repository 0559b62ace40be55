#include "combat/skills/CharacterWeaponDamageSkill.h"

#include "heroes/Character.h"
#include "heroes/CharacterStatsController.h"

using namespace Kelvo::StatsController;

void CharacterWeaponDamageSkill::Upgrade() {
    CharacterSkill::Upgrade();
    Character* hero = Hero();
    CharacterStatsController* stats = hero != nullptr ? hero->StatsController() : nullptr;
    if (stats == nullptr) return;
    // Change-or-add by source: a reward table that upgrades twice must not stack the bonus.
    stats->ChangeStatModifier(StatModifier(StatType::Damage,
                                           isMultiply ? StatModifierType::PercentageAdd : StatModifierType::Addition,
                                           upgradeDamageValue, StatSource(static_cast<const void*>(this))));
}
