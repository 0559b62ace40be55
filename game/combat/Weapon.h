#pragma once
// What every hero weapon and tool shares: its owner, kind, damage, damage layers, target sensor, state machine
// and the short scale animation that switches it in and out. Ranged and melee weapons build their fire cadence
// on it; skills read its sensor, animator and state machine.
#include <cstdint>
#include <functional>
#include <vector>

#include "combat/WeaponType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

class Character;
class CharacterAnimatorController;
class WeaponStateController;
class WeaponTargetChecker;

class Weapon : public engine::Component {
public:
    /// [Units: s]
    static constexpr float ToggleOnDuration = 0.3f;
    static constexpr float ToggleOffDuration = 0.2f;

    /// Raised when the weapon leaves combat; skills and flames add their handlers to it.
    engine::Event<> exitCombat;
    WeaponType weaponType = WeaponType::LaserGun;
    /// Switched in.
    bool isOn = false;
    /// The components that weapon interactions switch on and off (the sensor).
    std::vector<engine::Handle<engine::Component>> interactorBehaviours;
    /// The layers this weapon can damage; a target on one of them selects this weapon.
    std::uint32_t damageLayers = 0;
    /// With the stat, a hit deals the owner's Damage stat at that moment; otherwise weaponDamage.
    bool useDamageStat = true;
    float weaponDamage = 0.1f;

    /// The owning hero (found among the parents when created).
    Character* User() const { return _user.Get(); }
    WeaponTargetChecker* TargetChecker() const { return _targetChecker.Get(); }
    ::WeaponStateController* WeaponStateController() const { return _weaponStateController.Get(); }
    /// The owner's animator wrapper (looked up on first use).
    CharacterAnimatorController* AnimatorController();

    float GetCalculatedWeaponDamage() const;

    /// Switches in (active, scaled up over 0.3 s) or out (scaled down over 0.2 s, then inactive); at once
    /// with `immediately`. Asking for the state the weapon is in already changes nothing.
    virtual void ToggleWeapon(bool flag, bool immediately);
    virtual void OnCompletedToggleOn() {}
    virtual void OnCompletedToggleOff();

protected:
    void OnCreate() override;
    /// While enabled, weapons listen to the hero's attack animation (either handler may be empty) and, once
    /// the hero and its health exist, to the hero's death.
    void SubscribeUserEvents(std::function<void()> onAttackStarted, std::function<void()> onAttackCompleted,
                             std::function<void()> onUserDeath);
    void UnsubscribeUserEvents();

private:
    engine::Routine SubscribeDeathWhenReady(std::function<void()> onUserDeath);

    engine::Handle<Character> _user;
    engine::Handle<WeaponTargetChecker> _targetChecker;
    engine::Handle<::WeaponStateController> _weaponStateController;
    engine::Handle<CharacterAnimatorController> _animatorController;
    engine::Tween _scaleTween;
};
