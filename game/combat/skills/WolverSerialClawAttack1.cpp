/*
 * Sends the hero to a point straight ahead with his normal navigation updates off, while each claw
 * effect of the animation plays a slash and pulls the first target along. SkillAnimStarted sets up
 * the dash and fixes the enemy in _targetEnemy, OnSkillUsed runs per slash, and SkillEnd and
 * ExitCombat both give navigation back through RestoreNavigation.
 */
#include "combat/skills/WolverSerialClawAttack1.h"

#include <algorithm>

#include "combat/EEnemyState.h"
#include "combat/Enemy.h"
#include "combat/EnemyNavigationController.h"
#include "combat/skills/WolverTornadoAttack2.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/particles/ParticleSystem.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterNavigationController.h"


void WolverSerialClawAttack1::Upgrade() {
    MeleeSkill::Upgrade();
    if (engine::Animator* model = animator.Get()) model->SetFloat("Skill1Speed", upgradeSkillSpeed);
}

void WolverSerialClawAttack1::SkillAnimStarted() {
    MeleeSkill::SkillAnimStarted();
    _targetEnemy.Reset();
    _clawCount = 0;
    // Looked up here: the tornado is added to the hero after this skill.
    if (!_navigation) _navigation.Reset(GetComponent<CharacterNavigationController>());
    if (!_tornado) _tornado.Reset(GetComponent<WolverTornadoAttack2>());
    // While the tornado spins there is no dash and, with _targetEnemy just cleared, nobody to
    // carry; the claws still play.
    if (WolverTornadoAttack2* tornado = _tornado.Get(); tornado != nullptr && tornado->IsSkillActive()) return;
    if (CharacterNavigationController* navigation = _navigation.Get()) {
        navigation->DoUpdate(false);
        navigation->UpdateSpeed(speedInAttackMode);
        // The dash point stays on the mesh and near: a far point the agent refuses would warp the hero.
        const engine::Vector3 from = GetTransform().Position();
        // With the default speed of 1.5 this is min(37.5, 8) = 8 m; the cap matters for speeds
        // above 0.32.
        const float reach = std::min(speedInAttackMode * 25.0f, MaxDashDistance);
        engine::Vector3 point = from + GetTransform().Forward() * reach;
        engine::NavMeshHit hit;
        if (engine::NavMesh::Raycast(from, point, hit)) point = hit.position;
        navigation->SetTargetPosition(point);
        _dashing = true;
    }
    if (CharacterInteractable* target = CurrentTarget()) _targetEnemy.Reset(target->GetComponent<Enemy>());
}

void WolverSerialClawAttack1::OnSkillUsed() {
    // The count is read before it goes up: slashes 0 and 2 use the left claw, 1 and 3 the right.
    engine::ParticleSystem* claw = (_clawCount % 2 == 1 ? rightClaw : leftClaw).Get();
    if (claw != nullptr) claw->Play(true);
    ++_clawCount;
    Enemy* enemy = _targetEnemy.Get();
    // Without an enemy, or with a boss, the slash is only played: the death check and the carrying
    // below are not reached.
    if (enemy == nullptr || enemy->isBoss) return;
    if (enemy->State() == EEnemyState::Dead || !enemy->GetGameObject().ActiveInHierarchy()) {
        _targetEnemy.Reset();
        ExitCombat();
        return;
    }
    // The enemy the flurry started on is carried, through its agent so that it stays on the mesh.
    const engine::Vector3 point = GetTransform().Position() + GetTransform().Forward() * 0.5f;
    EnemyNavigationController* legs = enemy->NavigationController();
    engine::NavMeshAgent* agent = legs != nullptr ? legs->Agent() : nullptr;
    if (agent != nullptr && agent->IsEnabled()) agent->Warp(point);
    else enemy->GetTransform().SetPosition(point);
}

void WolverSerialClawAttack1::RestoreNavigation() {
    // Navigation is given back once per dash, whichever of SkillEnd and ExitCombat comes first,
    // and not at all if no dash began.
    if (!_dashing) return;
    _dashing = false;
    CharacterNavigationController* navigation = _navigation.Get();
    if (navigation == nullptr) return;
    navigation->UpdateSpeed(1.0f);
    // The target goes in before updating resumes, so the first update already has it.
    if (CharacterInteractable* target = CurrentTarget()) navigation->SetInteractableTarget(target);
    navigation->DoUpdate(true);
}

void WolverSerialClawAttack1::SkillEnd() {
    MeleeSkill::SkillEnd();
    RestoreNavigation();
    _targetEnemy.Reset();
}

void WolverSerialClawAttack1::ExitCombat() {
    RestoreNavigation();
    MeleeSkill::ExitCombat();
    _targetEnemy.Reset();
}
