/*
 * Answers questions about enemy kinds and their packs, passes kills on as events and trims idle
 * pools. Lookups by kind go through GetEnemyTypeData, which relies on the order made by
 * SortEnemyDatas and falls back to a plain scan. Packs join through AddEnemyPack and are held by
 * handles, so searches and counts skip those that no longer resolve. Distances are measured from
 * the party given to SetParty. EnemyKilled itself only raises events and does not write the count
 * that KillCount reads.
 */
#include "combat/EnemyManager.h"

#include <algorithm>
#include <limits>

#include "combat/CombatTypeNames.h"
#include "combat/Enemy.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/IEnemyParty.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/extensions/Vector3Extensions.h"
#include "world/EnvironmentManager.h"

using Kelvo::Extensions::Vector3Extensions;

EnemyTypeData* EnemyManager::GetEnemyTypeData(EEnemyType type) {
    auto it = std::lower_bound(enemyDatas.begin(), enemyDatas.end(), type,
                               [](const EnemyTypeData& data, EEnemyType value) { return data.type < value; });
    // The search stops at the first record not below `type`, which may be another kind: with types
    // 1, 3 and 5, looking for 4 stops at 5.
    if (it != enemyDatas.end() && it->type == type) return &*it;
    // A list that was not sorted would hide kinds from the search: look through it before giving up.
    for (EnemyTypeData& data : enemyDatas)
        if (data.type == type) return &data;
    return nullptr;
}

// Moves records within the vector, so a pointer obtained from GetEnemyTypeData must not be kept
// across this call.
void EnemyManager::SortEnemyDatas() {
    // Being stable, the sort keeps records of one type in their listed order, and the first listed
    // is the one that stays.
    std::stable_sort(enemyDatas.begin(), enemyDatas.end());
    auto duplicate = std::adjacent_find(enemyDatas.begin(), enemyDatas.end(),
                                        [](const EnemyTypeData& a, const EnemyTypeData& b) { return a.type == b.type; });
    while (duplicate != enemyDatas.end()) {
        engine::Log::Error("EnemyManager: a second record of " + CombatTypeNames::Name(duplicate->type) +
                           " is left out");
        // Erasing invalidates the iterators, so the search starts again from the front. Three
        // records of one type take two rounds and log two errors.
        enemyDatas.erase(duplicate + 1);
        duplicate = std::adjacent_find(enemyDatas.begin(), enemyDatas.end(),
                                       [](const EnemyTypeData& a, const EnemyTypeData& b) { return a.type == b.type; });
    }
}

void EnemyManager::EnemyKilled(EEnemyType type) {
    OnEnemyKilled.Raise(type);
    if (std::find(bossEnemyTypes.begin(), bossEnemyTypes.end(), type) != bossEnemyTypes.end())
        OnBossEnemyKilled.Raise();
    else
        OnRegularEnemyKilled.Raise();
}

// Files the pack under the kind it has at this moment. A repeated registration is ignored, as
// EnemiesAlive would otherwise count its units twice.
void EnemyManager::AddEnemyPack(EnemyPackSpawner& spawner) {
    std::vector<engine::Handle<EnemyPackSpawner>>& packs = EnemyPacks[spawner.enemyType];
    for (const auto& handle : packs)
        if (handle.Get() == &spawner) return;
    packs.emplace_back(&spawner);
}

EnemyPackSpawner* EnemyManager::FindNearestEnemyPack(EEnemyType type) {
    IEnemyParty* party = Party();
    // Without a party, distances are measured from the world origin.
    engine::Vector3 mid = party != nullptr ? party->PartyMidPoint() : engine::Vector3::Zero();
    const engine::Vector2 from = Vector3Extensions::XZ(mid);
    EnemyPackSpawner* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](EEnemyType kind, bool needEnemies) {
        auto it = EnemyPacks.find(kind);
        if (it == EnemyPacks.end()) return;
        for (const auto& handle : it->second) {
            EnemyPackSpawner* pack = handle.Get();
            if (pack == nullptr || (needEnemies && !pack->IsThereAnyEnemy())) continue;
            float distance = engine::Vector2::Distance(pack->Vector2Pos(), from);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = pack;
            }
        }
    };
    // An empty pack of the kind itself is passed over, but an empty subtype pack counts. With an
    // own empty pack at 5 m, an own filled one at 20 m and an empty subtype pack at 8 m, the last
    // one wins.
    consider(type, true);
    if (EnemyTypeData* data = GetEnemyTypeData(type))
        for (EEnemyType subtype : data->subtypes) consider(subtype, false);
    return best;
}

engine::Transform* EnemyManager::FindNearestEnemyPackTransform(EEnemyType type) {
    EnemyPackSpawner* pack = FindNearestEnemyPack(type);
    return pack != nullptr ? &pack->GetTransform() : nullptr;
}

engine::Transform* EnemyManager::FindNearestAnyEnemyPack() {
    EnvironmentManager* environment = EnvironmentManager::Instance();
    if (environment == nullptr) return nullptr;
    for (int ring = 0; ring <= 4; ++ring) {
        // The environment returns an interface, so the cast reaches the component that owns the
        // transform. A pack that is not a component is skipped and the next ring is tried.
        if (IAreaEnemyPack* pack = environment->FindEnemyPackInNeighboursFromIndex(ring))
            if (auto* component = dynamic_cast<engine::Component*>(pack)) return &component->GetTransform();
    }
    return nullptr;
}

void EnemyManager::ReservePoolUnits(EEnemyType type, int count) {
    EnemyTypeData* data = GetEnemyTypeData(type);
    if (data == nullptr || count <= 0) return;
    // A reservation can raise a growing pool's maximum but not lower it: with a maximum of 6, a
    // count of 10 makes it 10 and a count of 4 leaves 6.
    Pool<Enemy>& pool = data->pool;
    // A pool of fixed size keeps it: the content caps that kind's units on purpose.
    if (pool.dynamicSize) pool.maximumInstances = std::max(pool.maximumInstances, count);
    // A pool already in use grows to the new size as it is asked for units.
    if (pool.initialized) return;
    // Only this first build makes every unit; a pool rebuilt after its clean-up grows one unit at a time.
    const bool all = pool.instantiateAllAtInitialize;
    pool.instantiateAllAtInitialize = true;
    pool.Initialize();
    pool.instantiateAllAtInitialize = all;
}

void EnemyManager::SetParty(IEnemyParty* party, engine::Component* owner) {
    // A party without an owner is not stored, because Party() hands out this raw pointer only
    // while the owner's handle resolves.
    _party = owner != nullptr ? party : nullptr;
    _partyOwner.Reset(owner);
}

int EnemyManager::KillCount(EEnemyType type) {
    EnemyTypeData* data = GetEnemyTypeData(type);
    return data != nullptr ? data->savedData.killCount : 0;
}

int EnemyManager::EnemiesAlive() const {
    int alive = 0;
    for (const auto& [type, packs] : EnemyPacks)
        for (const auto& handle : packs)
            if (const EnemyPackSpawner* pack = handle.Get()) alive += pack->AliveEnemyCount();
    return alive;
}

void EnemyManager::Update() {
    // Idle pools are examined only on a tick, so one can stay unused for longer than the set
    // duration before it is trimmed.
    if (!enemyPoolsUsedCheck.Tick(engine::Time::DeltaTime())) return;
    for (EnemyTypeData& data : enemyDatas) data.pool.DespawnEverythingIfNotUsedInAWhile(enemyPoolsIsUsedCheckDuration);
}
