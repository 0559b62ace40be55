#pragma once
// Poses a ranged weapon's model in the hero's hand: an idle pose blended toward a running pose by the hero's
// speed, and an aiming pose while in combat; it also starts the hero's attack animation for the weapon.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "foundation/utilities/AnimationParameterHashPair.h"
#include "foundation/utilities/TransformData.h"

class CharacterAnimatorController;

class RangeWeaponAnimationController : public engine::Component {
public:
    /// [Units: s]
    static constexpr float AimDuration = 0.1f;

    /// The hero animator trigger of this weapon's attack.
    Zubaris::Utilities::AnimationParameterHashPair attackTrigger{"Attack"};
    Zubaris::Utilities::TransformData idleTransformData;
    Zubaris::Utilities::TransformData runningTransformData;
    Zubaris::Utilities::TransformData firingTransformData;

    /// Keeps the hero's animator wrapper and follows its speed.
    void SetAnimatorController(CharacterAnimatorController* value);
    void OnStartFirePose();
    void AimWeaponPose();
    void StartFireAnim();
    void OnEndFirePosition();
    /// Between the idle and running poses at `speed` (0..1); ignored while aiming.
    void OnSpeedChanged(float speed);
    bool IsAiming() const { return _isAiming; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void KillPoseTweens();

    engine::Tween _moveTween;
    engine::Tween _rotateTween;
    engine::Handle<CharacterAnimatorController> _animatorController;
    bool _isAiming = false;
};
