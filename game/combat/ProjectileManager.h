#pragma once
// The projectile pools, one per ProjectileType. Whoever fires takes a projectile from the pool of the wanted
// type; the projectile gives itself back when its flight is over.
#include <vector>

#include "combat/ProjectileSpawnData.h"
#include "foundation/Singleton.h"

class ProjectileManager : public Singleton<ProjectileManager> {
public:
    /// Editor setting: the pools. The first entry of a type is the one used.
    std::vector<ProjectileSpawnData> spawnDatas;

    /// The first entry of the type, or null (logged once per type: a setup error).
    ProjectileSpawnData* GetDataFromType(ProjectileType type);
    /// That entry's pool, or null.
    Pool<Projectile>* GetPoolByType(ProjectileType type);
    /// A projectile of the type handed out at the position and rotation; null (and no shot) when the type has
    /// no pool or its pool is exhausted.
    Projectile* Spawn(ProjectileType type, engine::Vector3 position, engine::Quaternion rotation);

    /// Projectiles in flight or resting (not back in their pools), over every pool.
    int ProjectilesOut() const;

private:
    std::vector<ProjectileType> _reportedMissing;
};
