#pragma once
// A skill that acts once, when it is unlocked or upgraded: its value is baseValue while unlocked and
// upgradeValue once upgraded; subclasses turn the value into an effect.
#include "combat/skills/CharacterSkill.h"

class PassiveSkill : public CharacterSkill {
public:
    float baseValue = 0.0f;
    float upgradeValue = 0.0f;
    /// 0 until unlocked.
    float currentValue = 0.0f;

    void Unlocked() override;
    void Upgrade() override;
};

/// A passive skill whose effect its own work adds later; until then it keeps its level and value.
class NamedPassiveSkill : public PassiveSkill {
public:
    explicit NamedPassiveSkill(const char* typeName) : _typeName(typeName) {}
    const char* TypeName() const override { return _typeName; }

private:
    const char* _typeName;
};
