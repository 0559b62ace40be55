/*
 * The bow is optional: without one, the upgrade still adds its damage bonus.
 */
#include "combat/skills/ArcherArrowExpert1.h"

#include "combat/RangeWeapon.h"

void ArcherArrowExpert1::Upgrade() {
    CharacterWeaponDamageSkill::Upgrade();
    if (RangeWeapon* bow = arrow.Get()) bow->SetNewFireFrequency(newFireFrequency);
}
