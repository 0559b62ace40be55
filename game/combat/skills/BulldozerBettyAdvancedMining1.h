#pragma once
// Faster mining: the pickaxe runs at the skill's value (baseValue once unlocked, upgradeValue once upgraded).
// The speed is set from what this skill applied before, so unlocking or upgrading twice does not multiply it
// again.
#include "combat/skills/PassiveSkill.h"
#include "engine/core/Handle.h"

class CharacterAnimatorController;

class BulldozerBettyAdvancedMining1 : public PassiveSkill {
public:
    STRANDED_SKILL_TYPE(BulldozerBettyAdvancedMining1)

    engine::Handle<CharacterAnimatorController> characterAnimatorController;

    void Unlocked() override;
    void Upgrade() override;

private:
    void Apply();

    float _applied = 1.0f;
};
