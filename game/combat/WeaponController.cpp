/*
 * Keeps a list of the hero's weapons and decides which one is out. A target layer is mapped to a
 * weapon kind, and ChangeWeapon then toggles the whole list and records the current weapon for the
 * range and target queries. Initialize has to run first, because the lookups and switches work on
 * the list it fills.
 */
#include "combat/WeaponController.h"

#include "combat/ProjectileWeapon.h"
#include "combat/Weapon.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/LayerMask.h"

void WeaponController::Initialize(bool fully) {
    _weapons.clear();
    if (engine::GameObject* holder = weaponsHolder.Get())
        for (Weapon* weapon : holder->GetComponentsInChildren<Weapon>(true)) _weapons.emplace_back(weapon);
    // A partial call only refreshes the list; it leaves the weapons' visibility, sensors and
    // current weapon as they were.
    if (!fully) return;
    for (const auto& handle : _weapons)
        if (Weapon* weapon = handle.Get()) weapon->GetGameObject().SetActive(false);
    ToggleWeaponCheck(false);
}

float WeaponController::AttackRange() {
    // With radius 5 and z 1.5 the reach is 6.5. Later changes to either value are not seen once a
    // nonzero result is stored.
    if (_attackRange == 0.0f) _attackRange = weaponCheckRadius + weaponCheckPosition.z;
    return _attackRange;
}

void WeaponController::ChangeWeaponForTargetLayer(int targetLayer) {
    ChangeWeapon(FindWeaponTypeForTargetLayer(targetLayer), false);
}

Weapon* WeaponController::FindWeaponForLayer(int targetLayer) const {
    // Scene order decides between weapons whose layers overlap: the earlier one wins.
    for (const auto& handle : _weapons)
        if (Weapon* weapon = handle.Get(); weapon != nullptr && engine::LayerMask::Contains(weapon->damageLayers, targetLayer))
            return weapon;
    return nullptr;
}

WeaponType WeaponController::FindWeaponTypeForTargetLayer(int targetLayer) const {
    Weapon* weapon = FindWeaponForLayer(targetLayer);
    return weapon != nullptr ? weapon->weaponType : defaultWeapon;
}

// When no weapon has the kind, all are switched out but the current weapon stays the previous one.
void WeaponController::ChangeWeapon(WeaponType weaponType, bool immediately) {
    for (const auto& handle : _weapons) {
        Weapon* weapon = handle.Get();
        if (weapon == nullptr) continue;
        if (weapon->weaponType == weaponType) {
            _currentWeapon.Reset(weapon);
            weapon->ToggleWeapon(true, immediately);
        } else {
            weapon->ToggleWeapon(false, immediately);
        }
    }
}

Weapon* WeaponController::FindWeapon(WeaponType weaponType) const {
    for (const auto& handle : _weapons)
        if (Weapon* weapon = handle.Get(); weapon != nullptr && weapon->weaponType == weaponType) return weapon;
    return nullptr;
}

void WeaponController::ChangeToDefaultWeapon() { ChangeWeapon(defaultWeapon, false); }

// The current weapon handle is kept, so CurrentWeapon still returns the last one after all are
// hidden.
void WeaponController::DeactivateAllWeapons() {
    for (const auto& handle : _weapons)
        if (Weapon* weapon = handle.Get()) weapon->ToggleWeapon(false, true);
}

void WeaponController::ToggleWeaponCheck(bool flag) {
    for (const auto& handle : _weapons) {
        Weapon* weapon = handle.Get();
        if (weapon == nullptr) continue;
        for (const auto& behaviour : weapon->interactorBehaviours)
            if (engine::Component* component = behaviour.Get()) component->SetEnabled(flag);
    }
    // Switching on leaves the weapon choice alone; switching off falls back to the default with
    // the usual scale animation.
    if (!flag) ChangeWeapon(defaultWeapon, false);
}

Weapon* WeaponController::AttackWeapon() const { return _weapons.size() >= 3 ? _weapons[2].Get() : nullptr; }

bool WeaponController::CurrentWeaponHasAnyTarget() const {
    Weapon* weapon = CurrentWeapon();
    WeaponTargetChecker* sensor = weapon != nullptr ? weapon->TargetChecker() : nullptr;
    return sensor != nullptr && sensor->HasAnyTarget();
}

// This is the current weapon's sensor range, separate from the hero's reach in AttackRange; it is
// 0 without a weapon or sensor.
float WeaponController::CurrentWeaponAttackRange() const {
    Weapon* weapon = CurrentWeapon();
    WeaponTargetChecker* sensor = weapon != nullptr ? weapon->TargetChecker() : nullptr;
    return sensor != nullptr ? sensor->AttackRange() : 0.0f;
}

// With no default weapon in the list the cast receives null and yields null, so the answer is
// false.
bool WeaponController::IsDefaultWeaponRanged() const {
    // Burst guns fire projectiles too: their heroes reach enemies as far as other ranged heroes do.
    return dynamic_cast<ProjectileWeapon*>(GetDefaultWeapon()) != nullptr;
}
