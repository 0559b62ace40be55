/*
 * Picks what the weapon does next whenever an attack or a skill ends: both ends meet in
 * RunNextOrIdle, which starts the oldest queued action or falls back to InCombatIdle.
 */
#include "combat/WeaponStateController.h"

void WeaponStateController::EnterCombat() {
    _isInCombat = true;
    _currentState = WeaponState::InCombatIdle;
}

bool WeaponStateController::TryStartNormalFire() {
    if (_currentState == WeaponState::UsingSkill || doWaitingSkill || !_isInCombat) return false;
    _currentState = WeaponState::Firing;
    return true;
}

void WeaponStateController::NormalFireEnd() {
    if (!_isInCombat) return;
    RunNextOrIdle();
}

void WeaponStateController::SkillEnd() { RunNextOrIdle(); }

void WeaponStateController::AddSkillToQueue(std::function<void()> action) {
    if (action) _skillsQueue.push_back(std::move(action));
}

void WeaponStateController::RunNextOrIdle() {
    if (_skillsQueue.empty()) {
        _currentState = WeaponState::InCombatIdle;
        return;
    }
    // Set before the action runs, so that an action calling SkillEnd from inside keeps the state
    // that call leaves behind.
    _currentState = WeaponState::UsingSkill;
    // Taken off the queue before it runs: the skill may queue again or end at once from inside.
    std::function<void()> action = std::move(_skillsQueue.front());
    _skillsQueue.pop_front();
    action();
}
