#pragma once
// The archer's expertise: the upgrade adds its damage bonus and makes the bow fire every newFireFrequency
// seconds.
#include "combat/skills/CharacterWeaponDamageSkill.h"
#include "engine/core/Handle.h"

class RangeWeapon;

class ArcherArrowExpert1 : public CharacterWeaponDamageSkill {
public:
    STRANDED_SKILL_TYPE(ArcherArrowExpert1)

    engine::Handle<RangeWeapon> arrow;
    float newFireFrequency = 0.6f;  ///< [Units: s]

    void Upgrade() override;
};
