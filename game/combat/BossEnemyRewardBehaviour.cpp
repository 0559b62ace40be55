/*
 * Pays out for a boss kill, choosing the reward by how often this boss was killed before. Both the
 * table and the fallback hand the resource out through GiveBossResource.
 */
#include "combat/BossEnemyRewardBehaviour.h"

#include "combat/EnemyManager.h"
#include "engine/random/Random.h"

void BossEnemyRewardBehaviour::GiveRewards(engine::Component* lastHitter, int killCount, engine::Vector3 deathPosition) {
    // A count read from an edited save may be negative: it reads as no kill before.
    if (killCount < 0) killCount = 0;
    // With two entries, counts 0 and 1 read the table, and from 2 on each kill gives the resource.
    if (static_cast<size_t>(killCount) < customRewards.size()) {
        const CustomRewardSet& entry = customRewards[static_cast<size_t>(killCount)];
        if (entry.giveResource) GiveBossResource(lastHitter, deathPosition);
        if (entry.giveChest)
            if (EnemyManager* manager = EnemyManager::Instance()) manager->ChestRewardRequested.Raise(deathPosition);
    } else {
        GiveBossResource(lastHitter, deathPosition);
    }
    GiveExpReward(deathPosition);
}

void BossEnemyRewardBehaviour::GiveBossResource(engine::Component* lastHitter, engine::Vector3 deathPosition) {
    // One random number sets both parts: 1.5 gives (1.5, 0, -3).
    float r = engine::Random::Range(1.0f, 2.0f);
    GiveResourceReward(lastHitter, deathPosition, {r, 0.0f, -2.0f * r}, true);
}
