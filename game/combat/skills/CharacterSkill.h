#pragma once
// The base of every hero skill: its texts, icon and level (0 locked, 1 unlocked, 2 upgraded). A skill sits on
// the hero's own object, so the hero's other components are its neighbours and, where a skill names its own
// object as the inflictor of damage, the hero gets the kill credit.
#include <string>

#include "engine/core/Component.h"

class Character;

class CharacterSkill : public engine::Component {
public:
    std::string skillName;
    std::string skillDescription;
    std::string upgradeDescription;
    /// The icon's id in the skill icon atlas.
    std::string skillIcon;
    int skillLevel = 0;

    /// Level 1. Unlocking again keeps the level it has (an upgraded skill stays upgraded).
    virtual void Unlocked();
    /// Level 2. Upgrading again changes nothing.
    virtual void Upgrade();

    /// The class name (the report's skill type).
    virtual const char* TypeName() const = 0;
    /// [Units: s] the cooldown still to run; 0 when ready, queued or passive.
    virtual float CooldownLeft() const { return 0.0f; }

    /// The hero on the skill's object (null when the skill sits elsewhere).
    Character* Hero() const;
};

/// The class name of a skill class, for TypeName.
#define STRANDED_SKILL_TYPE(ClassName) \
    const char* TypeName() const override { return #ClassName; }

/// A skill that is only its level until its own work gives it an effect.
class NamedSkill : public CharacterSkill {
public:
    explicit NamedSkill(const char* typeName) : _typeName(typeName) {}
    const char* TypeName() const override { return _typeName; }

private:
    const char* _typeName;
};
