#pragma once
// Wraps the hero model's animator: writes the hero's animation parameters and turns the clips' named events
// into the events weapons (attack start and end) and skills (skill fired and ended) listen to.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class CharacterAnimatorController : public engine::Component {
public:
    static constexpr int MovementSpeedHash = engine::Animator::StringToHash("MovementSpeed");
    static constexpr int IsDeadHash = engine::Animator::StringToHash("IsDead");
    static constexpr int DieHash = engine::Animator::StringToHash("Die");
    static constexpr int MovementOffsetHash = engine::Animator::StringToHash("MovementOffset");
    static constexpr int ChainSawSpeedHash = engine::Animator::StringToHash("ChainSawSpeed");
    static constexpr int PickAxeSpeedHash = engine::Animator::StringToHash("PickAxeSpeed");
    static constexpr int SkillLoopingHash = engine::Animator::StringToHash("SkillLooping");
    static constexpr int AttackPoseHash = engine::Animator::StringToHash("InAttackState");

    engine::Event<> AttackStarted;
    engine::Event<> AttackCompleted;
    /// The running skill's trigger hash (each skill ignores the others).
    engine::Event<int> SkillUsed;
    engine::Event<int> SkillEnd;
    /// The smoothed speed mapped from 0..3 onto 0..1.
    engine::Event<float> OnNormalizedSpeedChanged;

    float animationSpeedMultiplier = 1.0f;

    engine::Animator* GetAnimator() const { return _animator.Get(); }
    int CurrentSkillHash() const { return _currentSkillHash; }
    float CurrentChainsawSpeed() const { return _currentChainsawSpeed; }
    float CurrentPickAxeSpeed() const { return _currentPickAxeSpeed; }

    void SetMovementSpeed(float speed);
    /// "IsDead" = flag; true also fires "Die".
    void SetDead(bool flag);
    /// Remembers the skill, fires its trigger and takes the attack pose.
    void StartFightAnim(int skillTriggerHash);
    void DoAttackPose(bool flag);
    void SetSkillLooping(bool flag);
    /// The chainsaw speed becomes `value`.
    void ChainsawSpeedEffector(float value);
    /// The pickaxe speed is multiplied by `factor`.
    void PickAxeSpeedEffector(float factor);

    // Receivers of the clips' events.
    void OnAttackStarted() { AttackStarted.Raise(); }
    void OnAttackCompleted() { AttackCompleted.Raise(); }
    void OnSkillFire();
    void OnSkillEnd();

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::Animator> _animator;
    float _currentChainsawSpeed = 1.0f;
    float _currentPickAxeSpeed = 1.0f;
    int _currentSkillHash = 0;
};
