/*
 * Turns a death into two requests raised on the EnemyManager, one for a resource and one for
 * experience. Nothing is spawned or credited here, and without a manager both requests are
 * dropped. The place of death is passed along as a value, so the unit itself is not consulted.
 */
#include "combat/EnemyRewardBehaviour.h"

#include "combat/EnemyManager.h"
#include "combat/IEnemyParty.h"
#include "engine/random/Random.h"

void EnemyRewardBehaviour::GiveRewards(engine::Component* lastHitter, int /*killCount*/, engine::Vector3 deathPosition) {
    float r = engine::Random::Range(0.0f, 0.5f);
    // The same r goes into x and z, so the drop shifts along one diagonal: r = 0.2 gives (0.2, 0,
    // 0.2).
    GiveResourceReward(lastHitter, deathPosition, {r, 0.0f, r});
    GiveExpReward(deathPosition);
}

void EnemyRewardBehaviour::GiveResourceReward(engine::Component* lastHitter, engine::Vector3 deathPosition,
                                              engine::Vector3 offset, bool redCrystalMovement) {
    EnemyManager* manager = EnemyManager::Instance();
    if (manager == nullptr) return;
    EnemyManager::ResourceReward reward;
    reward.type = rewardResourceType;
    // For a body at height 2 with no height in the offset, the model starts at 3 and lands at 2.3.
    reward.spawnPoint = deathPosition + engine::Vector3(0.0f, 1.0f, 0.0f) + offset;
    reward.groundPoint = deathPosition + engine::Vector3(0.0f, 0.3f, 0.0f) + offset;
    // A kill without a hero behind it (a turret's, the creature's own blast) still pays: its model flies to the
    // party's leader, or only lands when no hero stands.
    reward.target = lastHitter != nullptr ? lastHitter : PartyLeader();
    reward.redCrystalMovement = redCrystalMovement;
    manager->ResourceRewardRequested.Raise(reward);
}

engine::Component* EnemyRewardBehaviour::PartyLeader() {
    EnemyManager* manager = EnemyManager::Instance();
    IEnemyParty* party = manager != nullptr ? manager->Party() : nullptr;
    if (party == nullptr) return nullptr;
    // Heroes are tried in party order, so the leadership passes to the next one standing when the
    // first has fallen.
    for (int i = 0; i < party->PartyHeroCount(); ++i)
        if (engine::Component* hero = party->PartyHero(i); hero != nullptr && party->IsHeroAlive(*hero)) return hero;
    return nullptr;
}

void EnemyRewardBehaviour::GiveExpReward(engine::Vector3 deathPosition) {
    if (EnemyManager* manager = EnemyManager::Instance()) manager->ExperienceRewardRequested.Raise(expOnDeath, deathPosition);
}
