/*
 * Unlocking and upgrading each run the base class first and then Apply, which writes whatever
 * currentValue holds at that moment.
 */
#include "combat/skills/SpaceSoldierAccurateShot1.h"

#include "heroes/Character.h"
#include "heroes/CharacterStatsController.h"

using namespace Kelvo::StatsController;

void SpaceSoldierAccurateShot1::Unlocked() {
    PassiveSkill::Unlocked();
    Apply();
}

void SpaceSoldierAccurateShot1::Upgrade() {
    PassiveSkill::Upgrade();
    Apply();
}

void SpaceSoldierAccurateShot1::Apply() {
    Character* hero = Hero();
    CharacterStatsController* stats = hero != nullptr ? hero->StatsController() : nullptr;
    if (stats == nullptr) return;
    // The skill's own address is the source key, so both calls name the same source.
    stats->ChangeStatModifier(StatModifier(StatType::CritChance, StatModifierType::Addition, currentValue,
                                           StatSource(static_cast<const void*>(this))));
}
