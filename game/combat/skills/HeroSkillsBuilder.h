#pragma once
// Gives a hero unit its two skills from its skills content: the skills controller and both skill components on
// the hero's own object (so the hero is the skills' inflictor), the skill spawn point and the small models and
// effects the skills show (muzzle flashes, the second gun, the needle, the bomb in the hand, the rain's arrows).
#include "combat/WeaponsContent.h"
#include "combat/skills/SkillContent.h"

class Character;
class CharacterSkill;
class SkillsController;

class HeroSkillsBuilder {
public:
    /// Builds the hero's skills (a hero that has a skills controller keeps it). Needs the hero's weapons: a
    /// skill whose weapon is missing or of the wrong kind is left out (logged). `heroWeapons` (the hero's
    /// weapons content) arms the clones a skill makes.
    static SkillsController* Build(Character& hero, const HeroSkillsSettings& settings,
                                   const HeroWeaponsSettings* heroWeapons = nullptr);
    /// One skill of a class on the hero, configured from its settings; null (logged) when it cannot be made.
    static CharacterSkill* BuildSkill(Character& hero, const SkillSettings& settings,
                                      const HeroWeaponsSettings* heroWeapons = nullptr);
};
