#pragma once
// Freezer Kai's freeze area: a fan of freezing projectiles; the upgrade lengthens the freeze.
#include "combat/skills/MultipleProjectileSkill.h"

class FreezerKaiFreezeArea1 : public MultipleProjectileSkill {
public:
    STRANDED_SKILL_TYPE(FreezerKaiFreezeArea1)

    float baseFreezeDur = 1.5f;     ///< [Units: s]
    float upgradeFreezeDur = 3.0f;  ///< [Units: s]

    float FreezeDuration() const { return skillLevel == 1 ? baseFreezeDur : upgradeFreezeDur; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
