#pragma once
// A pack that never refills and is done for good once all its enemies are dead (quest and first-run fights).
// Whether it was cleared is saved.
#include "combat/EnemyPackSpawner.h"

class OneTimeEnemySpawner : public EnemyPackSpawner {
public:
    /// Saved: every enemy of the pack was killed.
    bool isEveryoneKilled = false;
    engine::Event<> OnEveryoneKilled;

    /// Unless cleared: the units alive at the last unload, or the whole pack on the first load.
    void OnAreaLoaded() override;
    /// A one-time fight comes back whole at once: its kill count and cleared state read its units.
    void BeginAreaLoad() override { OnAreaLoaded(); }
    void RemoveEnemy(Enemy* enemy) override;
    bool ShouldReplenish() override { return false; }

    /// Units killed so far (the pack size minus the units now in it).
    int KilledEnemyCount() const { return enemyCount - EnemiesInPack(); }

protected:
    /// Switched off as cleared (its saved record arrived, or its last unit died): units that a load made before
    /// the record arrived leave without a fight.
    void OnDisable() override;
};
