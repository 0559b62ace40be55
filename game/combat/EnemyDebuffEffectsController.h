#pragma once
// Timed debuffs on an enemy unit (freezing). One debuff per source at a time; bosses and units out of play
// take none. The countdown runs in physics steps.
#include <vector>

#include "combat/ActiveDebuff.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Enemy;

class EnemyDebuffEffectsController : public engine::Component {
public:
    /// False when the unit is a boss, out of play, or already carries a debuff of this source.
    bool SetDebuff(const engine::Object* source, DebuffEffect debuffType, float duration);
    /// Stops the countdown and drops every debuff without switching their effects off (the unit is dying or
    /// leaving play; its navigation pause is lifted by the unit).
    void ResetOnEnemyDeath();

    /// Debuffs counting now (the list and the count are kept equal).
    int ActiveDebuffCount() const { return static_cast<int>(_activeDebuffs.size()); }
    const std::vector<ActiveDebuff>& ActiveDebuffs() const { return _activeDebuffs; }

protected:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    void ToggleEffect(DebuffEffect debuffType, bool on);

    std::vector<ActiveDebuff> _activeDebuffs;
    engine::Handle<Enemy> _enemy;
};
