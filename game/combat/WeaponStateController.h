#pragma once
// Keeps a weapon's normal attacks and the hero's skills from overlapping. The weapon asks before each normal
// attack and tells when it ended; a skill whose cooldown is over queues its start, and a queued skill starts
// at the end of the current normal attack or of the skill before it. It has no clock of its own.
#include <deque>
#include <functional>

#include "combat/WeaponState.h"
#include "engine/core/Component.h"

class WeaponStateController : public engine::Component {
public:
    /// Editor value: while set, normal fire never starts.
    bool doWaitingSkill = false;

    bool IsInCombat() const { return _isInCombat; }
    void SetIsInCombat(bool inCombat) { _isInCombat = inCombat; }
    WeaponState CurrentState() const { return _currentState; }

    /// In combat, state InCombatIdle.
    void EnterCombat();
    /// Out of combat; the state and the queue stay as they are.
    void ExitCombat() { _isInCombat = false; }
    /// Fails while a skill runs, while doWaitingSkill is set or out of combat; otherwise state Firing.
    bool TryStartNormalFire();
    /// In combat only: the oldest queued skill starts (UsingSkill), or the state returns to InCombatIdle.
    void NormalFireEnd();
    /// As NormalFireEnd, also out of combat.
    void SkillEnd();
    /// Appends a skill's start action to the queue.
    void AddSkillToQueue(std::function<void()> action);

    bool IsFiring() const { return _currentState == WeaponState::Firing; }
    bool IsUsingSkill() const { return _currentState == WeaponState::UsingSkill; }
    size_t QueuedSkillCount() const { return _skillsQueue.size(); }

protected:
    void OnDisable() override { _isInCombat = false; }

private:
    void RunNextOrIdle();

    WeaponState _currentState = WeaponState::InCombatIdle;
    bool _isInCombat = false;
    std::deque<std::function<void()>> _skillsQueue;
};
