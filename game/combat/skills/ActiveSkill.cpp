/*
 * Carries a skill from cooldown to queued start to end of use, and tells the weapon's state
 * machine when it is over. RunReadinessTest is the per-frame step: it runs the cooldown, then
 * queues a start that later calls StartFromQueue. BeginUse and EndUse bracket the animation, and
 * EndUse lets the next queued skill run. _isSkillReady and _skillWaiting together record how far
 * the skill has come.
 */
#include "combat/skills/ActiveSkill.h"

#include <algorithm>

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/utilities/ParticleManager.h"
#include "foundation/utilities/SoundManager.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterInteractionController.h"

// With baseValue 10 and damagePerLevel 2, level 3 gives 10 + 2 x 3 = 16. The damage ratio is left
// out here because CurrentValue applies it on each read.
void ActiveSkill::SetLevel(int level) { _currentValue = baseValue + damagePerLevel * static_cast<float>(level); }

float ActiveSkill::CooldownLeft() const {
    // The timer means nothing to a locked, ready or queued skill, so these report 0 instead of a
    // remainder.
    if (skillLevel <= 0 || IsSkillReady() || IsSkillWaiting()) return 0.0f;
    return std::max(0.0f, ticker.frequency - ticker.timer);
}

void ActiveSkill::RunReadinessTest(Weapon* weapon, bool cooldownMayRun) {
    if (skillLevel == 0 || _skillWaiting || weapon == nullptr) return;
    WeaponTargetChecker* sensor = weapon->TargetChecker();
    // Returning before the tick pauses the cooldown without resetting it; the time already counted
    // stays in the ticker.
    if (sensor == nullptr || !sensor->HasAnyTarget() || !weapon->GetGameObject().ActiveInHierarchy()) return;
    WeaponStateController* state = weapon->WeaponStateController();
    if (_isSkillReady) {
        if (state == nullptr) return;
        if (!PrepareToQueue()) {
            _isSkillReady = false;
            return;
        }
        // Blocks this test on later frames, so one readiness puts a single start in the queue.
        _skillWaiting = true;
        // The queue may outlive the skill (a party change destroys the unit): a start whose skill is gone, or
        // switched off, hands the state machine on at once instead of leaving it in UsingSkill for good.
        engine::Handle<ActiveSkill> self(this);
        engine::Handle<WeaponStateController> machine(state);
        state->AddSkillToQueue([self, machine] {
            ActiveSkill* skill = self.Get();
            if (skill != nullptr && skill->IsEnabled() && skill->GetGameObject().ActiveInHierarchy()) {
                // This path leaves _skillWaiting and _isSkillReady set; clearing them is up to the
                // StartFromQueue override.
                skill->StartFromQueue();
                return;
            }
            if (skill != nullptr) skill->_skillWaiting = false;  // it queues again once it is back
            if (WeaponStateController* next = machine.Get()) next->SkillEnd();
        });
        return;
    }
    if (!cooldownMayRun) return;
    // Becoming ready and queueing fall in separate calls: the start is queued by the next call
    // that still finds a target.
    if (ticker.Tick(engine::Time::DeltaTime())) _isSkillReady = true;
}

void ActiveSkill::EndUse(Weapon* weapon) {
    if (!_running) return;
    // Cleared before SkillEnd, which may run the next queued start at once; clearing it afterwards
    // could wipe out a use that has just begun.
    _running = false;
    if (weapon != nullptr)
        if (WeaponStateController* state = weapon->WeaponStateController()) state->SkillEnd();
}

CharacterInteractable* ActiveSkill::CurrentTarget() const {
    Character* hero = Hero();
    CharacterInteractionController* interaction = hero != nullptr ? hero->InteractionController() : nullptr;
    return interaction != nullptr ? interaction->CurrentInteractable() : nullptr;
}

float ActiveSkill::HeroAttackRange() const {
    // The weapon controller is looked up on the skill's own object, not through the bound weapon.
    auto* weapons = GetComponent<WeaponController>();
    return weapons != nullptr ? weapons->AttackRange() : 0.0f;
}

CharacterAnimatorController* ActiveSkill::Animator(Weapon* weapon) {
    return weapon != nullptr ? weapon->AnimatorController() : nullptr;
}

void ActiveSkill::BindEvents(Weapon* weapon, std::function<void(int)> onSkillUsed, std::function<void(int)> onSkillEnd,
                             std::function<void()> onExitCombat) {
    // Comes before the null test, so binding to a null weapon still drops the old handlers.
    UnbindEvents();
    if (weapon == nullptr) return;
    _boundWeapon.Reset(weapon);
    weapon->exitCombat.Subscribe(*this, std::move(onExitCombat));
    if (CharacterAnimatorController* animator = Animator(weapon)) {
        _boundAnimator.Reset(animator);
        animator->SkillUsed.Subscribe(*this, std::move(onSkillUsed));
        animator->SkillEnd.Subscribe(*this, std::move(onSkillEnd));
    }
}

// Works from the remembered weapon and animator, since the hero may hold another weapon by now.
// One that no longer exists gives null and is skipped, and a second call finds empty handles and
// does nothing.
void ActiveSkill::UnbindEvents() {
    if (Weapon* weapon = _boundWeapon.Get()) weapon->exitCombat.UnsubscribeOwner(this);
    if (CharacterAnimatorController* animator = _boundAnimator.Get()) {
        animator->SkillUsed.UnsubscribeOwner(this);
        animator->SkillEnd.UnsubscribeOwner(this);
    }
    _boundWeapon.Reset();
    _boundAnimator.Reset();
}

// The particle and the sound are independent: either may be unset, or its manager absent, without
// silencing the other.
void ActiveSkill::PlayUseEffects(engine::Vector3 position) const {
    engine::Log::Info(std::string("Skill used: ") + TypeName() + " by " + GetGameObject().Name());
    if (useParticle != ParticleType::None)
        if (auto* particles = Zubaris::Utilities::ParticleManager::Instance()) particles->Spawn(useParticle, position);
    if (useSound)
        if (auto* sound = Zubaris::Utilities::SoundManager::Instance()) sound->Play3DAudio(engine::PlaceholderSounds::Get(*useSound), position, 0.6f);
}
