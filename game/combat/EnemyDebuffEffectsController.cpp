/*
 * Accepted freezes go into a list, stop the unit's navigation at once and count down in
 * FixedUpdate until they run out and release it. SetDebuff makes its checks before it changes
 * anything, so a false return leaves the unit as it was. Both the start and the end of a debuff go
 * through ToggleEffect, which turns the type into an action on the unit.
 */
#include "combat/EnemyDebuffEffectsController.h"


#include "combat/Enemy.h"
#include "combat/EnemyNavigationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

void EnemyDebuffEffectsController::OnCreate() { _enemy.Reset(GetComponent<Enemy>()); }

bool EnemyDebuffEffectsController::SetDebuff(const engine::Object* source, DebuffEffect debuffType, float duration) {
    Enemy* enemy = _enemy.Get();
    if (enemy == nullptr || enemy->isBoss || !GetGameObject().ActiveInHierarchy()) return false;
    for (const ActiveDebuff& active : _activeDebuffs)
        if (active.source == source) return false;
    if (debuffType != DebuffEffect::Immobilization) {
        engine::Log::Error("EnemyDebuffEffectsController: debuffType " + std::to_string(static_cast<int>(debuffType)) +
                           " is out of range");
        return false;
    }
    _activeDebuffs.push_back(ActiveDebuff{debuffType, source, duration, ParticleType::None});
    ToggleEffect(debuffType, true);
    return true;
}

void EnemyDebuffEffectsController::ResetOnEnemyDeath() { _activeDebuffs.clear(); }

void EnemyDebuffEffectsController::FixedUpdate() {
    if (_activeDebuffs.empty()) return;
    const float step = engine::Time::DeltaTime();
    // Every debuff with time left loses a step; those at 0 or less end (switching their effect off).
    for (size_t i = 0; i < _activeDebuffs.size();) {
        ActiveDebuff& debuff = _activeDebuffs[i];
        // The test comes before the subtraction, so 0.05 s with steps of 0.02 s goes to 0.03, 0.01
        // and -0.01, and the debuff ends on the fourth step.
        if (debuff.duration > 0.0f) {
            debuff.duration -= step;
            ++i;
            continue;
        }
        // Copied because the erase invalidates `debuff`; i stays, as the next entry moves into its
        // place.
        DebuffEffect ended = debuff.effectType;
        _activeDebuffs.erase(_activeDebuffs.begin() + static_cast<std::ptrdiff_t>(i));
        ToggleEffect(ended, false);
    }
}

void EnemyDebuffEffectsController::ToggleEffect(DebuffEffect debuffType, bool on) {
    Enemy* enemy = _enemy.Get();
    if (enemy == nullptr) return;
    switch (debuffType) {
    case DebuffEffect::Immobilization:
        // Any immobilisation that ends frees the unit, also while another one is still counting.
        if (EnemyNavigationController* navigation = enemy->NavigationController()) navigation->TogglePause(on);
        break;
    }
}
