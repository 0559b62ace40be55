/*
 * Passes a melee weapon's swing on to the hero's animator. The animator is held by handle and set
 * from outside; while there is none, starting or ending a swing does nothing.
 */
#include "combat/MeleeWeaponAnimationController.h"

#include "heroes/CharacterAnimatorController.h"

void MeleeWeaponAnimationController::SetAnimatorController(CharacterAnimatorController* value) {
    _animatorController.Reset(value);
}

void MeleeWeaponAnimationController::StartAttack() {
    CharacterAnimatorController* animator = _animatorController.Get();
    if (animator == nullptr) return;
    animator->DoAttackPose(true);
    animator->StartFightAnim(attackTrigger.Hash());
}

void MeleeWeaponAnimationController::ExitCombat() {
    if (CharacterAnimatorController* animator = _animatorController.Get()) animator->DoAttackPose(false);
}
