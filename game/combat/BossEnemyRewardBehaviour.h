#pragma once
// A boss's payout: one-off rewards by how many of its kind were killed before (a chest, a resource, both or
// neither), a resource for every kill beyond the table, and experience for every kill.
#include <vector>

#include "combat/EnemyRewardBehaviour.h"

class BossEnemyRewardBehaviour : public EnemyRewardBehaviour {
public:
    struct CustomRewardSet {
        bool giveChest = false;
        bool giveResource = false;
    };
    /// Entry k applies to the kill made when k of this boss kind had been killed before.
    std::vector<CustomRewardSet> customRewards;

    void GiveRewards(engine::Component* lastHitter, int killCount, engine::Vector3 deathPosition) override;

private:
    void GiveBossResource(engine::Component* lastHitter, engine::Vector3 deathPosition);
};
