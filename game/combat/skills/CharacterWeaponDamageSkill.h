#pragma once
// A skill whose upgrade raises the hero's damage: a Damage modifier (a percentage with isMultiply, a flat
// amount otherwise) with the skill as its source. Unlocking changes only the level.
#include "combat/skills/CharacterSkill.h"

class CharacterWeaponDamageSkill : public CharacterSkill {
public:
    bool isMultiply = true;
    float upgradeDamageValue = 0.2f;

    /// Level 2 and the modifier; a second upgrade replaces the modifier instead of stacking another.
    void Upgrade() override;
};

/// A weapon-damage skill that adds nothing of its own (most heroes' first skill).
class NamedWeaponDamageSkill : public CharacterWeaponDamageSkill {
public:
    explicit NamedWeaponDamageSkill(const char* typeName) : _typeName(typeName) {}
    const char* TypeName() const override { return _typeName; }

private:
    const char* _typeName;
};
