/*
 * Subscribes to the shotgun's shots on the first upgrade that finds a gun, and sets the knock-back
 * on each projectile that is a MultipleProjectile.
 */
#include "combat/skills/GrannyBuckshotFireBuckshot1.h"

#include "combat/MultipleProjectile.h"
#include "combat/RangeWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void GrannyBuckshotFireBuckshot1::Upgrade() {
    CharacterSkill::Upgrade();
    RangeWeapon* gun = shotgun.Get();
    // A missing gun leaves _listening false, so a later upgrade can still subscribe.
    if (gun == nullptr || _listening) return;
    _listening = true;
    gun->projectileFire.Subscribe(*this, [this](Projectile* projectile) { OnFire(projectile); });
}

void GrannyBuckshotFireBuckshot1::OnFire(Projectile* projectile) {
    if (auto* pellets = dynamic_cast<MultipleProjectile*>(projectile)) {
        pellets->SetKnockBack(knockBackRatioOnUpgrade, duration);
        return;
    }
    // The error is logged once per component, not on every shot.
    if (_warned) return;
    _warned = true;
    engine::Log::Error("GrannyBuckshotFireBuckshot1: the shotgun of " + GetGameObject().Name() +
                       " fires no spread pellets; its shots get no knock-back");
}

void GrannyBuckshotFireBuckshot1::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (RangeWeapon* gun = shotgun.Get()) gun->projectileFire.UnsubscribeOwner(this);
}
