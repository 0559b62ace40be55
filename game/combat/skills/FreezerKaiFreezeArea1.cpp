/*
 * Hooks the skill's own fire event while enabled and sets the freeze time on each projectile as it
 * is fired, so an upgrade counts from the next shot.
 */
#include "combat/skills/FreezerKaiFreezeArea1.h"

#include "combat/DebuffEffect.h"
#include "combat/Projectile.h"

void FreezerKaiFreezeArea1::OnEnable() {
    MultipleProjectileSkill::OnEnable();
    // Dropping any earlier subscription first keeps a repeated enable from adding a second
    // handler.
    projectileFire.UnsubscribeOwner(this);
    projectileFire.Subscribe(*this, [this](Projectile* projectile) {
        if (projectile != nullptr) projectile->SetDebuffDuration(DebuffEffect::Immobilization, FreezeDuration());
    });
}

void FreezerKaiFreezeArea1::OnDisable() {
    MultipleProjectileSkill::OnDisable();
    projectileFire.UnsubscribeOwner(this);
}
