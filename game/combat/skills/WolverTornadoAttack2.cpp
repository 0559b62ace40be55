/*
 * Swaps the hero's looks for a rotating object and runs a damage routine whose tick count decides
 * when the use is over. DamageRoutine finishes through SkillEnd, while ExitCombat and OnDisable
 * cut it short through StopSpin. All three check _spinning, so the clean-up runs once per use.
 */
#include "combat/skills/WolverTornadoAttack2.h"

#include "combat/MeleeWeapon.h"
#include "combat/skills/props/SkillAreaHits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

void WolverTornadoAttack2::SkillAnimStarted() {
    if (MeleeWeapon* blade = weapon.Get()) blade->SetCanHitTarget(false);
    MeleeSkill::SkillAnimStarted();
    HideLooks();
    _skillRotationTween.Kill();
    if (engine::GameObject* tornado = skillGObject.Get()) {
        tornado->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        tornado->SetActive(true);
        // Each 0.1 s loop adds 300 degrees, a little over 8 turns a second. IsSkillActive reads
        // this tween, and the claw flurry asks it before dashing.
        _skillRotationTween = engine::Tweens::Rotate(tornado->GetTransform(), engine::Vector3{0.0f, 300.0f, 0.0f}, 0.1f)
                                  .SetRelative()
                                  .SetLoops(-1, engine::LoopType::Incremental)
                                  .SetEase(engine::Ease::Linear);
    }
    _spinning = true;
    _ticks = 0;
    // A routine left from an earlier start would tick alongside the new one and share its _ticks.
    StopRoutine(_damage);
    _damage = StartRoutine(DamageRoutine());
}

engine::Routine WolverTornadoAttack2::DamageRoutine() {
    // The wait comes first: with the defaults the ticks fall at 0.5, 1.0 and 1.5 s and the end at
    // 2.0 s; with 5 ticks the end is at 3.0 s.
    co_await engine::WaitForSeconds(damageInterval);
    const int loops = static_cast<int>(skillLevel >= 2 ? upgradeLoopCount : loopCount);
    while (_ticks < loops) {
        DamageAround();
        ++_ticks;
        co_await engine::WaitForSeconds(damageInterval);
    }
    SkillEnd();
}

void WolverTornadoAttack2::DamageAround() {
    MeleeWeapon* blade = weapon.Get();
    SkillAreaHits::Damage(GetTransform().Position(), skillRadius, blade != nullptr ? blade->damageLayers : 0u,
                          _hitObjects.data(), HitSlots, CurrentValue(), &GetGameObject(), GetTransform().Forward());
}

void WolverTornadoAttack2::SkillEndAnimation(int) {}

void WolverTornadoAttack2::SkillEnd() {
    // Once per use: the ticks end it, and nothing after that ends it again.
    if (!_spinning) return;
    // Clears _spinning before the base class runs, so a nested SkillEnd finds nothing to do.
    StopSpin();
    MeleeSkill::SkillEnd();
}

void WolverTornadoAttack2::StopSpin() {
    _spinning = false;
    // After the last tick this is reached from inside DamageRoutine itself, which has no work left
    // after SkillEnd.
    if (_damage.IsRunning()) StopRoutine(_damage);
    _skillRotationTween.Kill();
    for (const auto& handle : _hidden)
        if (engine::Renderer* look = handle.Get()) look->SetEnabled(true);
    _hidden.clear();
    if (engine::GameObject* tornado = skillGObject.Get()) tornado->SetActive(false);
}

void WolverTornadoAttack2::HideLooks() {
    engine::GameObject* tornado = skillGObject.Get();
    for (engine::GameObject* root : {playerRenderer.Get(), weaponRenderer.Get()}) {
        if (root == nullptr) continue;
        for (engine::Renderer* look : root->GetComponentsInChildren<engine::Renderer>(false)) {
            // Renderers already off are skipped, so StopSpin shows only what was hidden here, and
            // a restart in mid-spin adds no duplicates.
            if (!look->IsEnabled() || (tornado != nullptr && look->GetTransform().IsChildOf(tornado->GetTransform()))) continue;
            look->SetEnabled(false);
            _hidden.emplace_back(look);
        }
    }
}

void WolverTornadoAttack2::ExitCombat() {
    if (_spinning) StopSpin();
    MeleeSkill::ExitCombat();
}

void WolverTornadoAttack2::OnDisable() {
    if (_spinning) StopSpin();
    MeleeSkill::OnDisable();
}
