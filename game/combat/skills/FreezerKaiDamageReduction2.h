#pragma once
// Kai's toughness: the base value of his DamageReduction becomes the skill's value (each hit is multiplied by
// 1 - value). The content keeps the value below 1, so a hit never heals or leaves him immune.
#include "combat/skills/PassiveSkill.h"
#include "engine/core/Handle.h"

class CharacterStatsController;

class FreezerKaiDamageReduction2 : public PassiveSkill {
public:
    STRANDED_SKILL_TYPE(FreezerKaiDamageReduction2)
    static constexpr float MaxReduction = 0.9f;

    engine::Handle<CharacterStatsController> characterStatsController;

    void Unlocked() override;
    void Upgrade() override;

private:
    void Apply();
};
