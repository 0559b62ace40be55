/*
 * Runs a melee use, steered by the weapon's animation events. SetWeapon binds the callbacks,
 * SkillAnimStarted starts the animation, its effect event opens the hit window, and the last end
 * event closes the use through SkillEnd. _animLeft counts the plays left, and above zero it marks
 * a use in progress.
 */
#include "combat/skills/MeleeSkill.h"

#include "combat/MeleeWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "heroes/CharacterAnimatorController.h"

void MeleeSkill::OnEnable() { SetWeapon(weapon.Get()); }

void MeleeSkill::Update() { RunReadinessTest(weapon.Get(), true); }

void MeleeSkill::SetWeapon(MeleeWeapon* newWeapon) {
    weapon.Reset(newWeapon);
    // The weapon is stored even while the skill is off; OnEnable passes it in again and binds the
    // events then.
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    BindEvents(newWeapon, [this](int hash) { OnSkillUsedAnimation(hash); }, [this](int hash) { SkillEndAnimation(hash); },
               [this] { ExitCombat(); });
}

void MeleeSkill::ShowTrail(bool shown) {
    if (!doWeaponHaveTrail) return;
    if (engine::GameObject* trail = trailRenderer.Get()) trail->SetActive(shown);
}

void MeleeSkill::SkillAnimStarted() {
    ShowTrail(true);
    CharacterAnimatorController* animator = Animator(weapon.Get());
    if (animator != nullptr) animator->SetSkillLooping(animationPlayCount > 1);
    _isSkillReady = false;
    _skillWaiting = false;
    _animLeft = animationPlayCount;
    BeginUse();
    if (MeleeWeapon* blade = weapon.Get()) blade->SetSkillDamage(CurrentValue());
    if (animator != nullptr) animator->StartFightAnim(TriggerHash());
}

void MeleeSkill::OnSkillUsedAnimation(int hash) {
    // The hash tells this skill's animation from others on the same weapon.
    if (hash != TriggerHash()) return;
    if (MeleeWeapon* blade = weapon.Get()) blade->SetCanHitTarget(true);
    OnSkillUsed();
    PlayUseEffects(GetTransform().Position() + GetTransform().Forward());
}

void MeleeSkill::SkillEndAnimation(int hash) {
    if (hash != TriggerHash()) return;
    // With animationPlayCount 3 the count goes 3, 2, 1, 0, so only the third end event ends the
    // use.
    --_animLeft;
    if (_animLeft <= 0) SkillEnd();
}

void MeleeSkill::SkillEnd() {
    _animLeft = 0;
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->SetSkillLooping(false);
    ShowTrail(false);
    if (MeleeWeapon* blade = weapon.Get()) blade->SetCanHitTarget(false);
    EndUse(weapon.Get());
}

void MeleeSkill::ExitCombat() {
    // With no use in progress, leaving combat must not touch the pose or end anything.
    if (_animLeft <= 0) return;
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->DoAttackPose(false);
    EndUse(weapon.Get());
    _animLeft = 0;
    ShowTrail(false);
}
