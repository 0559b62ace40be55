/*
 * Writes movement, death, skill and tool speeds to the animator as parameters, and turns the
 * clips' named events into typed events for subscribers. OnCreate has to find the animator before
 * any write takes effect; without one the setters skip the write. A skill runs from
 * StartFightAnim, which stores its hash, to the clip events, which raise SkillUsed and SkillEnd
 * with that hash.
 */
#include "heroes/CharacterAnimatorController.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/utilities/FloatExtensions.h"

void CharacterAnimatorController::OnCreate() {
    _animator = GetComponent<engine::Animator>();
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        engine::Log::Error("CharacterAnimatorController on " + GetGameObject().Name() + " has no Animator beside it");
        return;
    }
    // Heroes walking side by side must not step in time.
    animator->SetFloat(MovementOffsetHash, engine::Random::Range(0.0f, 1.0f));
    animator->AddEventReceiver("OnAttackStarted", [this](const engine::AnimationEvent&) { OnAttackStarted(); }, this);
    animator->AddEventReceiver("OnAttackCompleted", [this](const engine::AnimationEvent&) { OnAttackCompleted(); }, this);
    animator->AddEventReceiver("OnSkillFire", [this](const engine::AnimationEvent&) { OnSkillFire(); }, this);
    animator->AddEventReceiver("OnSkillEnd", [this](const engine::AnimationEvent&) { OnSkillEnd(); }, this);
}

void CharacterAnimatorController::SetMovementSpeed(float speed) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(MovementSpeedHash, animationSpeedMultiplier * speed);
    // Gets the raw speed, so animationSpeedMultiplier changes only the animator's value, and is
    // raised even without an animator. A speed of 1.5 gives 0.5.
    OnNormalizedSpeedChanged.Raise(Zubaris::Utilities::FloatExtensions::Remap(speed, 0.0f, 3.0f, 0.0f, 1.0f));
}

void CharacterAnimatorController::SetDead(bool flag) {
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) return;
    // The bool holds the dead state while the trigger starts the death once; passing false just
    // clears the bool.
    animator->SetBool(IsDeadHash, flag);
    if (flag) animator->SetTrigger(DieHash);
}

void CharacterAnimatorController::StartFightAnim(int skillTriggerHash) {
    // Stored before the trigger fires, because OnSkillFire and OnSkillEnd report this hash.
    _currentSkillHash = skillTriggerHash;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(skillTriggerHash);
    DoAttackPose(true);
}

void CharacterAnimatorController::DoAttackPose(bool flag) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(AttackPoseHash, flag);
}

void CharacterAnimatorController::SetSkillLooping(bool flag) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(SkillLoopingHash, flag);
}

void CharacterAnimatorController::ChainsawSpeedEffector(float value) {
    _currentChainsawSpeed = value;
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(ChainSawSpeedHash, _currentChainsawSpeed);
}

void CharacterAnimatorController::PickAxeSpeedEffector(float factor) {
    // Factors compound: 1.5 applied twice to the initial 1 gives 2.25, so a temporary boost is
    // undone by its reciprocal.
    _currentPickAxeSpeed *= factor;
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(PickAxeSpeedHash, _currentPickAxeSpeed);
}

void CharacterAnimatorController::OnSkillFire() {
    engine::Log::Info("Character - Skill fired");
    SkillUsed.Raise(_currentSkillHash);
}

void CharacterAnimatorController::OnSkillEnd() {
    engine::Log::Info("Character - Skill ended");
    // The hash is kept after the end, until the next StartFightAnim replaces it.
    SkillEnd.Raise(_currentSkillHash);
}
