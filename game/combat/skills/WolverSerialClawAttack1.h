#pragma once
// Wolver's claw flurry: he dashes forward slashing with both claws in turn and carries the enemy he started
// on along, 0.5 m in front of him (never a boss, and never whatever else auto-targeting has handed him since).
// The flurry ends at once when that enemy dies. Upgraded, the flurry plays faster.
#include "combat/skills/MeleeSkill.h"

namespace engine {
class Animator;
class ParticleSystem;
}
class CharacterNavigationController;
class Enemy;
class WolverTornadoAttack2;

class WolverSerialClawAttack1 : public MeleeSkill {
public:
    STRANDED_SKILL_TYPE(WolverSerialClawAttack1)
    /// [Units: m] the farthest the dash point lies ahead (it stops at the mesh's edge).
    static constexpr float MaxDashDistance = 8.0f;

    float speedInAttackMode = 1.5f;
    engine::Handle<engine::Animator> animator;
    float upgradeSkillSpeed = 1.4f;
    engine::Handle<engine::ParticleSystem> leftClaw;
    engine::Handle<engine::ParticleSystem> rightClaw;

    void Upgrade() override;
    void SkillAnimStarted() override;
    void OnSkillUsed() override;
    void SkillEnd() override;
    void ExitCombat() override;

    Enemy* TargetEnemy() const { return _targetEnemy.Get(); }
    int ClawCount() const { return _clawCount; }

private:
    void RestoreNavigation();

    int _clawCount = 0;
    engine::Handle<CharacterNavigationController> _navigation;
    engine::Handle<WolverTornadoAttack2> _tornado;
    engine::Handle<Enemy> _targetEnemy;
    bool _dashing = false;
};
