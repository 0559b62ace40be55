#pragma once
// A hero's set of weapons and tools (child objects under its weapons holder). When the hero takes a new target
// the controller switches in the first weapon whose damage layers hold the target's layer and switches every
// other one out; without a target the default weapon shows.
#include <vector>

#include "combat/WeaponType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "heroes/ICharacterWeapons.h"

class Weapon;

class WeaponController : public engine::Component, public ICharacterWeapons {
public:
    /// Editor values.
    engine::Handle<engine::GameObject> weaponsHolder;
    WeaponType defaultWeapon = WeaponType::LaserGun;
    /// The hero's attack reach: weaponCheckRadius + weaponCheckPosition.z.
    engine::Vector3 weaponCheckPosition;
    float weaponCheckRadius = 5.0f;

    /// Collects the weapons under the holder (inactive ones included, in scene order); with `fully`, hides
    /// them all and switches in the default weapon with weapon interactions off.
    void Initialize(bool fully) override;
    /// [Units: m] computed once (a result of 0 is computed again on every read).
    float AttackRange();
    void ChangeWeaponForTargetLayer(int targetLayer) override;
    /// The kind of the first weapon that can damage the layer; the default weapon's kind when none can.
    WeaponType FindWeaponTypeForTargetLayer(int targetLayer) const;
    /// The first weapon that can damage the layer, or null (the hero then walks to the target).
    Weapon* FindWeaponForLayer(int targetLayer) const;
    bool FindWeaponForTargetLayer(int targetLayer) const override { return FindWeaponForLayer(targetLayer) != nullptr; }
    /// Every weapon of that kind is switched in (the last becomes current), every other one out.
    void ChangeWeapon(WeaponType weaponType, bool immediately);
    Weapon* FindWeapon(WeaponType weaponType) const;
    Weapon* GetDefaultWeapon() const { return FindWeapon(defaultWeapon); }
    void ChangeToDefaultWeapon();
    void DeactivateAllWeapons();
    /// Weapon interactions (the sensors) on or off; off also switches back to the default weapon.
    void ToggleWeaponCheck(bool flag) override;

    Weapon* CurrentWeapon() const { return _currentWeapon.Get(); }
    /// The third weapon when there are three or more (nothing reads it).
    Weapon* AttackWeapon() const;
    const std::vector<engine::Handle<Weapon>>& Weapons() const { return _weapons; }

    bool CurrentWeaponHasAnyTarget() const override;
    float CurrentWeaponAttackRange() const override;
    /// The default weapon fires projectiles (single shots or bursts).
    bool IsDefaultWeaponRanged() const override;

private:
    std::vector<engine::Handle<Weapon>> _weapons;
    engine::Handle<Weapon> _currentWeapon;
    float _attackRange = 0.0f;
};
