#pragma once
// The enemy unit's animator parameters: walking, its speed and the death. The animator sits on the model,
// among the unit's children.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyAnimatorController : public engine::Component {
public:
    static constexpr int DeathHash = engine::Animator::StringToHash("Death");
    static constexpr int IsMovingHash = engine::Animator::StringToHash("IsMoving");
    static constexpr int MovementSpeedHash = engine::Animator::StringToHash("MovementSpeed");
    static constexpr int MovementOffsetHash = engine::Animator::StringToHash("MovementOffset");

    float animationSpeedMultiplier = 1.0f;

    /// "MovementSpeed" = animationSpeedMultiplier x speed.
    void SetMovementSpeed(float speed);
    void StartMovementAnimation();
    void StopMovementAnimation();
    void StartDeathAnimation();
    /// Fires one of the model's triggers (attack behaviours).
    void SetTrigger(engine::AnimatorId trigger);

    engine::Animator* GetAnimator() const { return _animator.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::Animator> _animator;
};
