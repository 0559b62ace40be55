/*
 * Upgrading does not require unlocking first: a locked skill goes straight from 0 to 2.
 */
#include "combat/skills/CharacterSkill.h"

#include "heroes/Character.h"

void CharacterSkill::Unlocked() {
    if (skillLevel < 1) skillLevel = 1;
}

void CharacterSkill::Upgrade() { skillLevel = 2; }

Character* CharacterSkill::Hero() const { return GetComponent<Character>(); }
