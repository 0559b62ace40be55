/*
 * Refills a pack from its survivors when its area loads, until the last unit dies and the spawner
 * switches itself off.
 */
#include "combat/OneTimeEnemySpawner.h"

void OneTimeEnemySpawner::OnAreaLoaded() {
    if (!isEveryoneKilled) ReplenishEnemies(enemyCountDuringUnload > 0 ? enemyCountDuringUnload : enemyCount);
    enemyCountDuringUnload = 0;
    isLoaded = true;
}

void OneTimeEnemySpawner::RemoveEnemy(Enemy* enemy) {
    EnemyPackSpawner::RemoveEnemy(enemy);
    if (EnemiesInPack() > 0 || isEveryoneKilled) return;
    // Set before SetEnabled, since OnDisable returns early while this is false.
    isEveryoneKilled = true;
    OnEveryoneKilled.Raise();
    SetEnabled(false);
}

void OneTimeEnemySpawner::OnDisable() {
    if (!isEveryoneKilled) return;
    ReleaseAllSilently();
    enemyCountDuringUnload = 0;
}
