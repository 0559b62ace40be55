#pragma once
// Builds the skills whose work lives in objects of their own (turrets, field, clones, shield, pot, droids,
// cloud, the tornado and claws) and the passives that need the hero's parts: the skill component, its props
// as plain shapes and particles under the hero, and the values from the skills content. The clone skill gets
// its clone template here: the hero's own unit with its weapons, and no skills.
#include "combat/WeaponsContent.h"
#include "combat/skills/SkillContent.h"

namespace engine {
class GameObject;
}
class CharacterSkill;
class Weapon;

class PropSkillsBuilder {
public:
    /// The skill of that class on `hero`, or null when the class is not one of these.
    static CharacterSkill* Build(engine::GameObject& hero, const SkillSettings& s, Weapon* weapon,
                                 const HeroWeaponsSettings* heroWeapons);
};
