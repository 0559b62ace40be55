#pragma once
// What a hero unit needs from its weapons and tools. The combat work's WeaponController implements it on
// the hero's object; a hero without one has no weapon (it walks to its targets and never stops to fire).

class ICharacterWeapons {
public:
    virtual ~ICharacterWeapons() = default;

    /// Called once by the hero's initialisation; `selectDefaultWeapon` picks the default weapon.
    virtual void Initialize(bool selectDefaultWeapon) = 0;
    /// Switches the weapons' target sensors on or off (off also goes back to the default weapon).
    virtual void ToggleWeaponCheck(bool flag) = 0;
    /// Selects the weapon whose damage layers hold `layer`.
    virtual void ChangeWeaponForTargetLayer(int layer) = 0;
    /// Whether one of the hero's weapons can hit `layer`.
    virtual bool FindWeaponForTargetLayer(int layer) const = 0;
    /// The current weapon's sensor sees a target.
    virtual bool CurrentWeaponHasAnyTarget() const = 0;
    /// [Units: m] the current weapon's attack range.
    virtual float CurrentWeaponAttackRange() const = 0;
    /// The default weapon is a ranged weapon (or derives from one).
    virtual bool IsDefaultWeaponRanged() const = 0;
};
