#pragma once
// Pays out a dead enemy: one resource of the kind's type that flies to the hero who dealt the last hit, and
// the enemy's experience. The payouts go out as the enemy registry's reward requests, which the resource
// models and the player level answer.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"

class EnemyRewardBehaviour : public engine::Component {
public:
    int expOnDeath = 0;
    CollectableType rewardResourceType = CollectableType::Meat;

    /// Once per death, with the last hitter (may be null), the kind's kill count before this death and where
    /// the unit died (the unit may already be back in its pool).
    virtual void GiveRewards(engine::Component* lastHitter, int killCount, engine::Vector3 deathPosition);
    /// One resource model launched from the body: it starts 1 unit above the body plus `offset` and lands
    /// 0.3 above it plus `offset`.
    void GiveResourceReward(engine::Component* lastHitter, engine::Vector3 deathPosition, engine::Vector3 offset,
                            bool redCrystalMovement = false);
    void GiveExpReward(engine::Vector3 deathPosition);
    /// The first living hero of the party, or null.
    static engine::Component* PartyLeader();
};
