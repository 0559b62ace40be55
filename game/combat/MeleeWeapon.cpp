/*
 * Runs swings between the weapon's sensor, its state machine and the hero's animation. Update
 * enters combat on a target, starts a swing when the state machine agrees, and leaves combat when
 * the target is gone. The user's events, subscribed while the weapon is enabled, call
 * OnAttackStarted and OnAttackCompleted, which raise OnHitEnabled and OnHitDisabled to open and
 * close the hit window. Hit boxes listening to those two call OnTargetHit, which deals the damage.
 */
#include "combat/MeleeWeapon.h"

#include "combat/MeleeWeaponAnimationController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/IDamagable.h"
#include "foundation/ParticleType.h"
#include "foundation/utilities/ParticleManager.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"


void MeleeWeapon::OnCreate() {
    Weapon::OnCreate();
    _animationController.Reset(GetComponent<MeleeWeaponAnimationController>());
    if (MeleeWeaponAnimationController* animation = _animationController.Get()) animation->SetAnimatorController(AnimatorController());
}

void MeleeWeapon::OnEnable() {
    SubscribeUserEvents([this] { OnAttackStarted(); }, [this] { OnAttackCompleted(); }, [this] { CancelAttack(); });
    if (doHideWhenNotUsed)
        if (engine::GameObject* object = visual.Get()) object->SetActive(true);
}

void MeleeWeapon::OnDisable() {
    UnsubscribeUserEvents();
    if (doHideWhenNotUsed)
        if (engine::GameObject* object = visual.Get()) object->SetActive(false);
    // A window left open would keep hitting once the weapon comes back.
    OnHitDisabled.Raise();
}

void MeleeWeapon::ShowTrail(bool shown) {
    if (!doWeaponHaveTrail) return;
    if (engine::GameObject* object = trail.Get()) object->SetActive(shown);
}

void MeleeWeapon::Update() {
    ::WeaponStateController* state = WeaponStateController();
    WeaponTargetChecker* sensor = TargetChecker();
    if (state == nullptr || sensor == nullptr) return;
    const bool hasTarget = sensor->HitCount() > 0;
    if (state->IsInCombat()) {
        if (!hasTarget) {
            CancelAttack();
            return;
        }
        if (!state->IsFiring()) {
            if (state->TryStartNormalFire()) {
                // Stamped only when a swing really starts, because the timeout below counts from
                // it: begun at 10.0 s, a lost swing is ended on the first frame after 12.5 s.
                _swingStartedAt = engine::Time::TimeF();
                if (MeleeWeaponAnimationController* animation = _animationController.Get()) animation->StartAttack();
            }
        } else if (engine::Time::TimeF() - _swingStartedAt > LostSwingTimeOut) {
            // The swing's end was lost (its clip cut off): end it as its event would, and swing on next frame.
            OnAttackCompleted();
        }
        return;
    }
    // The first swing starts on the next frame.
    if (hasTarget) state->EnterCombat();
}

// A swing cut short here need not get its AttackCompleted, so the trail, the pose, the combat
// state and the hit window are all ended in this one place.
void MeleeWeapon::CancelAttack() {
    ShowTrail(false);
    if (MeleeWeaponAnimationController* animation = _animationController.Get()) animation->ExitCombat();
    if (::WeaponStateController* state = WeaponStateController()) state->ExitCombat();
    exitCombat.Raise();
    OnHitDisabled.Raise();
}

void MeleeWeapon::OnAttackStarted() {
    ShowTrail(true);
    OnHitEnabled.Raise();
}

// Reached both from the hero's event and from the timeout in Update, so it must not rely on the
// animation having finished.
void MeleeWeapon::OnAttackCompleted() {
    ShowTrail(false);
    OnHitDisabled.Raise();
    if (MeleeWeaponAnimationController* animation = _animationController.Get()) animation->ExitCombat();
    if (::WeaponStateController* state = WeaponStateController()) state->NormalFireEnd();
}

void MeleeWeapon::SetCanHitTarget(bool canHit) {
    if (canHit) OnHitEnabled.Raise();
    else OnHitDisabled.Raise();
}

void MeleeWeapon::OnTargetHit(IDamagable& damageableTarget, engine::GameObject& target, engine::Vector3 hitDirection) {
    ::WeaponStateController* state = WeaponStateController();
    // A hit while the state machine is not firing counts as a skill hit: it shows no effect and
    // deals the amount last given to SetSkillDamage, 0 if none was.
    const bool normalSwing = state != nullptr && state->IsFiring();
    const engine::Vector3 targetPosition = target.GetTransform().Position();
    if (normalSwing && hitEffectLayer >= 0 && target.Layer() == hitEffectLayer)
        if (auto* particles = Zubaris::Utilities::ParticleManager::Instance())
            particles->Spawn(ParticleType::MeleeHit, targetPosition + hitDirection);
    const float amount = normalSwing ? GetCalculatedWeaponDamage() : _skillDamage;
    Character* user = User();
    damageableTarget.ReceiveDamage(amount, user != nullptr ? &user->GetGameObject() : nullptr, hitDirection, targetPosition);
}
