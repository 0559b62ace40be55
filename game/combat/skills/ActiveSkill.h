#pragma once
// A skill with a cooldown that plays a skill animation on the hero and acts on the animation's events. Its
// value is (baseValue + damagePerLevel x hero level) x the damage increase ratio, read when it is used. Active
// skills never interrupt a normal attack: a ready skill queues its start in the weapon's state machine, which
// runs it when the current attack (or the skill before it) ends. The cooldown runs only while the skill's
// weapon is out and sees a target.
#include <functional>
#include <optional>

#include "engine/audio/PlaceholderSounds.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "combat/skills/CharacterSkill.h"
#include "foundation/ParticleType.h"
#include "foundation/Ticker.h"
#include "foundation/utilities/AnimationParameterHashPair.h"

class CharacterAnimatorController;
class CharacterInteractable;
class Weapon;
class WeaponStateController;

class ActiveSkill : public CharacterSkill {
public:
    float baseValue = 0.0f;
    float damagePerLevel = 0.0f;
    /// The hero animator's trigger of this skill; its hash also names the skill in the skill events.
    Zubaris::Utilities::AnimationParameterHashPair skillTrigger;
    /// The cooldown: frequency is the cooldown in seconds.
    Ticker ticker{0.1f};
    /// Shown and heard where the skill takes effect (None / no sound: nothing).
    ParticleType useParticle = ParticleType::None;
    std::optional<engine::PlaceholderSound> useSound;

    float CurrentValue() const { return _currentValue * _damageIncreaseRatio; }
    void SetCurrentValue(float value) { _currentValue = value; }
    void SetDamageIncreaseRatio(float ratio) { _damageIncreaseRatio = ratio; }
    float DamageIncreaseRatio() const { return _damageIncreaseRatio; }
    /// The raw value becomes baseValue + damagePerLevel x level.
    virtual void SetLevel(int level);

    float CooldownLeft() const override;
    /// The cooldown has run out (the start may be queued already).
    bool IsSkillReady() const { return _isSkillReady; }
    /// The start is in the weapon's queue.
    bool IsSkillWaiting() const { return _skillWaiting; }
    /// The skill's animation is playing (started and not yet ended).
    bool IsRunning() const { return _running; }
    int TriggerHash() { return skillTrigger.Hash(); }

protected:
    /// The shared readiness test of one frame. Nothing while locked, queued, without a target in the weapon's
    /// sensor or with the weapon put away. Ready: marks it waiting and queues the start. Otherwise, when
    /// `cooldownMayRun`, the cooldown runs; when it fires the skill is ready.
    void RunReadinessTest(Weapon* weapon, bool cooldownMayRun);
    /// Asked when a ready skill is about to queue; false skips this use (the cooldown starts over).
    virtual bool PrepareToQueue() { return true; }
    /// The start the state machine runs (an override's start when there is one).
    virtual void StartFromQueue() = 0;
    /// Marks the skill running (its animation's end or the weapon's leaving combat ends it).
    void BeginUse() { _running = true; }
    /// Ends the running use once: the state machine hears one end per start, never a stray one.
    void EndUse(Weapon* weapon);
    /// Listens to the hero animator's skill events and the weapon's leaving combat (at most one handler of each
    /// kind: binding again first drops the old ones).
    void BindEvents(Weapon* weapon, std::function<void(int)> onSkillUsed, std::function<void(int)> onSkillEnd,
                    std::function<void()> onExitCombat);
    void UnbindEvents();
    /// The use's particle and sound at `position`.
    void PlayUseEffects(engine::Vector3 position) const;
    /// The hero's animator wrapper through the weapon (null without one).
    static CharacterAnimatorController* Animator(Weapon* weapon);
    /// The hero's current interaction target, or null.
    CharacterInteractable* CurrentTarget() const;
    /// [Units: m] the hero's attack range (0 without weapons).
    float HeroAttackRange() const;

    float _currentValue = 0.0f;
    float _damageIncreaseRatio = 1.0f;
    bool _isSkillReady = false;
    bool _skillWaiting = false;

private:
    bool _running = false;
    engine::Handle<Weapon> _boundWeapon;
    engine::Handle<CharacterAnimatorController> _boundAnimator;
};
