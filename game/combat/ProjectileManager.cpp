/*
 * Looks up the pool for a projectile type by a linear search of spawnDatas and hands shots out of
 * it. Spawn goes through GetPoolByType to GetDataFromType, and a null from either step is passed
 * on, so callers must check the result.
 */
#include "combat/ProjectileManager.h"

#include <algorithm>

#include "combat/CombatTypeNames.h"
#include "engine/log/Log.h"

ProjectileSpawnData* ProjectileManager::GetDataFromType(ProjectileType type) {
    // The result points into the vector, so adding or removing entries may leave a kept pointer
    // dangling.
    for (ProjectileSpawnData& data : spawnDatas)
        if (data.type == type) return &data;
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), type) == _reportedMissing.end()) {
        _reportedMissing.push_back(type);
        engine::Log::Error("ProjectileManager: no pool for projectile type " + CombatTypeNames::Name(type) +
                           "; its shots are not made");
    }
    return nullptr;
}

Pool<Projectile>* ProjectileManager::GetPoolByType(ProjectileType type) {
    ProjectileSpawnData* data = GetDataFromType(type);
    return data != nullptr ? &data->pool : nullptr;
}

Projectile* ProjectileManager::Spawn(ProjectileType type, engine::Vector3 position, engine::Quaternion rotation) {
    Pool<Projectile>* pool = GetPoolByType(type);
    return pool != nullptr ? pool->GetNextObject(position, rotation) : nullptr;
}

int ProjectileManager::ProjectilesOut() const {
    int count = 0;
    // Handles whose projectile is gone are skipped rather than counted.
    for (const ProjectileSpawnData& data : spawnDatas)
        for (const auto& handle : data.pool.SpawnedObjects())
            if (const Projectile* projectile = handle.Get(); projectile != nullptr && !projectile->IsAvailableInPool())
                ++count;
    return count;
}
