#pragma once
// Wolver's tornado: he vanishes into a spinning tornado that damages everything around him once per interval
// (more ticks once upgraded); a use lasts (ticks + 1) x the interval and ends by itself, once. Leaving combat
// stops the spin and the damage at once and shows him again.
#include <array>
#include <vector>

#include "combat/skills/MeleeSkill.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
class Renderer;
}

class WolverTornadoAttack2 : public MeleeSkill {
public:
    STRANDED_SKILL_TYPE(WolverTornadoAttack2)
    static constexpr int HitSlots = 15;

    /// The hero's and the weapon's looks: every renderer below them is hidden while he spins (their objects
    /// stay on, the hero's animator with them).
    engine::Handle<engine::GameObject> playerRenderer;
    engine::Handle<engine::GameObject> weaponRenderer;
    engine::Handle<engine::GameObject> skillGObject;
    float skillRadius = 2.5f;     ///< [Units: m]
    float damageInterval = 0.5f;  ///< [Units: s]
    float loopCount = 3.0f;
    float upgradeLoopCount = 5.0f;

    void SkillAnimStarted() override;
    void SkillEnd() override;
    void ExitCombat() override;
    /// The animation's end event does not end the tornado: its ticks do.
    void SkillEndAnimation(int hash) override;
    bool IsSkillActive() const { return _skillRotationTween.IsActive(); }
    int Ticks() const { return _ticks; }

protected:
    void OnDisable() override;

private:
    engine::Routine DamageRoutine();
    void DamageAround();
    void StopSpin();
    void HideLooks();

    std::vector<engine::Handle<engine::Renderer>> _hidden;
    std::array<engine::Collider*, HitSlots> _hitObjects{};
    engine::Tween _skillRotationTween;
    engine::RoutineHandle _damage;
    bool _spinning = false;
    int _ticks = 0;
};
