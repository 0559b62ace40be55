/*
 * Scales an upgraded speed by the multiplier and writes it to the animator's float parameter,
 * hashing the name here if no hash is stored yet.
 */
#include "foundation/hud/AnimationSpeedUpgrader.h"

void AnimationSpeedUpgrader::OnUpgradedAnimationSpeed(float newSpeed) {
    if (_animationSpeedTriggerHash == 0) _animationSpeedTriggerHash = engine::Animator::StringToHash(animationSpeedParameterName);
    if (engine::Animator* a = animator.Get()) a->SetFloat(_animationSpeedTriggerHash, multiplier * newSpeed);
}
