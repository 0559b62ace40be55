#pragma once
// The registry of enemy kinds: their records with pools and saved kill counts, the packs of each kind, the
// boss kinds and the kill events that quests and the first-run sequence listen to. It also holds the party
// the enemies fight (set by the hero side) and sends the rewards of dead enemies out as requests.
#include <cstdint>
#include <map>
#include <vector>

#include "combat/EnemyTypeData.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"
#include "foundation/Singleton.h"
#include "foundation/Ticker.h"

namespace engine {
class Transform;
}
class EnemyPackSpawner;
class IEnemyParty;

class EnemyManager : public Singleton<EnemyManager> {
public:
    /// One resource model to launch from a dead enemy toward the hero who dealt the last hit.
    struct ResourceReward {
        CollectableType type = CollectableType::Meat;
        engine::Vector3 spawnPoint;
        engine::Vector3 groundPoint;
        engine::Component* target = nullptr;  ///< the last hitter; null when the last hit came from no hero
        bool redCrystalMovement = false;      ///< a boss's drop flies with the red-crystal movement
    };

    /// Every enemy kind, sorted ascending by type.
    std::vector<EnemyTypeData> enemyDatas;
    /// The enemies' layers (world menus stay closed near them).
    std::uint32_t enemyLayerMask = 0;
    engine::Event<> OnRegularEnemyKilled;
    engine::Event<> OnBossEnemyKilled;
    engine::Event<EEnemyType> OnEnemyKilled;
    /// The registered pack spawners of each kind, in registration order.
    std::map<EEnemyType, std::vector<engine::Handle<EnemyPackSpawner>>> EnemyPacks;
    std::vector<EEnemyType> bossEnemyTypes;
    /// Pools of kinds unused for a while give their units back to memory.
    Ticker enemyPoolsUsedCheck{30.0f};
    float enemyPoolsIsUsedCheckDuration = 10.0f;

    // Reward requests (the resource models, the player level and the chests answer them).
    engine::Event<const ResourceReward&> ResourceRewardRequested;
    engine::Event<int, engine::Vector3> ExperienceRewardRequested;
    engine::Event<engine::Vector3> ChestRewardRequested;

    /// The record of a kind, or null when the registry does not know it.
    EnemyTypeData* GetEnemyTypeData(EEnemyType type);
    /// Sorts the records by type; a second record of one type is dropped (logged).
    void SortEnemyDatas();
    /// Raises OnEnemyKilled, then OnBossEnemyKilled for a boss kind, else OnRegularEnemyKilled.
    void EnemyKilled(EEnemyType type);
    void AddEnemyPack(EnemyPackSpawner& spawner);
    /// Among the kind's packs with enemies and every pack of its subtypes, the one nearest the party mid point
    /// (ties keep the first registered).
    EnemyPackSpawner* FindNearestEnemyPack(EEnemyType type);
    engine::Transform* FindNearestEnemyPackTransform(EEnemyType type);
    /// The nearest pack with enemies on the first of the area rings 0 to 4 around the party that has one.
    engine::Transform* FindNearestAnyEnemyPack();
    void Initialize() {}
    /// Makes the kind's pool (a growing one; a fixed one keeps its size) hold `count` units and builds them now,
    /// before first use. The pool still grows past that when it may.
    void ReservePoolUnits(EEnemyType type, int count);

    /// The party the enemies fight; `owner` is the component behind it (the party goes with it).
    void SetParty(IEnemyParty* party, engine::Component* owner);
    IEnemyParty* Party() const { return _partyOwner.Get() != nullptr ? _party : nullptr; }

    int KillCount(EEnemyType type);
    /// Units of every registered pack that are alive now.
    int EnemiesAlive() const;

protected:
    void Update() override;

private:
    IEnemyParty* _party = nullptr;
    engine::Handle<engine::Component> _partyOwner;
};
