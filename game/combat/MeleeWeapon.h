#pragma once
// Swords, claws, the chainsaw and the pickaxe. While its sensor sees a target the weapon starts the hero's
// swing whenever the state machine allows; the swing's AttackStarted and AttackCompleted open and close a hit
// window in which the weapon's hit boxes hit each collider once.
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class IDamagable;
class MeleeWeaponAnimationController;

class MeleeWeapon : public Weapon {
public:
    /// [Units: s] a swing whose end never came (its clip was cut off and the event lost) is ended after this,
    /// so that the weapon swings again.
    static constexpr float LostSwingTimeOut = 2.5f;

    engine::Event<> OnHitEnabled;
    engine::Event<> OnHitDisabled;
    /// A model part shown while the weapon is enabled.
    bool doHideWhenNotUsed = false;
    engine::Handle<engine::GameObject> visual;
    /// A swing trail shown during the hit window.
    bool doWeaponHaveTrail = false;
    engine::Handle<engine::GameObject> trail;
    /// Hits on this layer during a normal swing show a hit effect (-1: none).
    int hitEffectLayer = -1;

    void OnAttackStarted();
    void OnAttackCompleted();
    /// Leaves combat (also when the hero dies).
    void CancelAttack();
    void SetCanHitTarget(bool canHit);
    /// The damage of hits made outside a normal swing (melee skills set it).
    void SetSkillDamage(float damage) { _skillDamage = damage; }
    /// One hit on a target found by a hit box.
    void OnTargetHit(IDamagable& damageableTarget, engine::GameObject& target, engine::Vector3 hitDirection);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowTrail(bool shown);

    engine::Handle<MeleeWeaponAnimationController> _animationController;
    float _skillDamage = 0.0f;
    float _swingStartedAt = 0.0f;
};
