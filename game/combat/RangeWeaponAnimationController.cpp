/*
 * Moves a ranged weapon's model between its idle, running and firing poses and passes attack
 * requests on to the hero's animator wrapper. Out of combat, speed events reach OnSpeedChanged,
 * which writes the blended pose directly. AimWeaponPose blocks that path through _isAiming and
 * tweens to the firing pose, until OnEndFirePosition opens it again.
 */
#include "combat/RangeWeaponAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/CharacterAnimatorController.h"

using Zubaris::Utilities::TransformData;

void RangeWeaponAnimationController::OnCreate() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(idleTransformData.position);
    transform.SetLocalEulerAngles(idleTransformData.eulerAngles);
}

void RangeWeaponAnimationController::OnDestroy() {
    // The hero's wrapper may outlive this weapon (weapons can be rebuilt): leave its event.
    if (CharacterAnimatorController* animator = _animatorController.Get()) animator->OnNormalizedSpeedChanged.UnsubscribeOwner(this);
}

void RangeWeaponAnimationController::SetAnimatorController(CharacterAnimatorController* value) {
    // Leaving the previous wrapper first also means that setting the same one twice does not
    // subscribe twice.
    if (CharacterAnimatorController* previous = _animatorController.Get()) previous->OnNormalizedSpeedChanged.UnsubscribeOwner(this);
    _animatorController.Reset(value);
    if (value != nullptr)
        value->OnNormalizedSpeedChanged.Subscribe(*this, [this](float speed) { OnSpeedChanged(speed); });
}

void RangeWeaponAnimationController::OnStartFirePose() {
    if (CharacterAnimatorController* animator = _animatorController.Get()) animator->DoAttackPose(true);
}

// Whoever writes a new pose calls this first; a leftover tween would go on overwriting it.
void RangeWeaponAnimationController::KillPoseTweens() {
    if (_moveTween.IsActive()) _moveTween.Kill(false);
    if (_rotateTween.IsActive()) _rotateTween.Kill(false);
}

void RangeWeaponAnimationController::AimWeaponPose() {
    // While this is set, speed events are ignored; otherwise the next one would kill the aim
    // tweens and snap the model out of its firing pose.
    _isAiming = true;
    KillPoseTweens();
    engine::Transform& transform = GetTransform();
    _moveTween = engine::Tweens::LocalMove(transform, firingTransformData.position, AimDuration);
    _rotateTween = engine::Tweens::LocalRotate(transform, firingTransformData.eulerAngles, AimDuration);
}

void RangeWeaponAnimationController::StartFireAnim() {
    if (CharacterAnimatorController* animator = _animatorController.Get()) animator->StartFightAnim(attackTrigger.Hash());
}

void RangeWeaponAnimationController::OnEndFirePosition() {
    // Must be cleared before the OnSpeedChanged call below, which returns early while aiming.
    _isAiming = false;
    if (CharacterAnimatorController* animator = _animatorController.Get()) animator->DoAttackPose(false);
    OnSpeedChanged(0.0f);
}

void RangeWeaponAnimationController::OnSpeedChanged(float speed) {
    if (_isAiming) return;
    KillPoseTweens();
    // Speed 0 gives the idle pose, 1 the running pose and 0.5 the pose halfway between.
    TransformData pose = TransformData::LerpQuaternion(idleTransformData, runningTransformData, speed);
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(pose.position);
    transform.SetLocalEulerAngles(pose.eulerAngles);
}
