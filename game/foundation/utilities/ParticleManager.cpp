/*
 * Looks up the pool for a kind of effect through a map from kind to position in spawnData, built
 * once, at the first lookup or on the first frame, whichever comes first. Spawn asks
 * GetPoolByType, which asks GetDataFromType, so a kind without a record comes out as null at each
 * level. Once the map is built, entries added to or moved within spawnData are not picked up.
 */
#include "foundation/utilities/ParticleManager.h"

#include <string>

#include "engine/log/Log.h"

namespace Zubaris::Utilities {

void ParticleManager::OnStart() { BuildMap(); }

void ParticleManager::BuildMap() {
    if (_mapBuilt) return;
    _mapBuilt = true;
    for (size_t i = 0; i < spawnData.size(); ++i) {
        ParticleType type = spawnData[i].type;
        // emplace leaves an existing key alone: with entries of kinds A, B, A, kind A stays at
        // index 0 and entry 2 is only logged.
        if (!_spawnDic.emplace(type, i).second)
            engine::Log::Error("ParticleManager: a second pool for particle type " +
                               std::to_string(static_cast<int>(type)) + " is ignored");
    }
}

ParticleManager::ParticleSpawnData* ParticleManager::GetDataFromType(ParticleType type) {
    // Callers may ask before the manager's first frame.
    BuildMap();
    auto it = _spawnDic.find(type);
    if (it == _spawnDic.end()) {
        engine::Log::Info("ERROR PARTICLE MAANGER");
        return nullptr;
    }
    // Points into the vector's own storage, so the result must not be kept across a change to
    // spawnData's size.
    return &spawnData[it->second];
}

Pool<ParticlePoolObject>* ParticleManager::GetPoolByType(ParticleType type) {
    ParticleSpawnData* data = GetDataFromType(type);
    return data != nullptr ? &data->pool : nullptr;
}

ParticlePoolObject* ParticleManager::Spawn(ParticleType type, engine::Vector3 position) {
    if (type == ParticleType::None) return nullptr;
    Pool<ParticlePoolObject>* pool = GetPoolByType(type);
    return pool != nullptr ? pool->GetNextObject(position, engine::Quaternion::Identity()) : nullptr;
}

int ParticleManager::PlayingCount() const {
    int playing = 0;
    for (const ParticleSpawnData& data : spawnData)
        for (const auto& handle : data.pool.SpawnedObjects())
            if (const ParticlePoolObject* effect = handle.Get(); effect != nullptr && !effect->IsAvailableInPool()) ++playing;
    return playing;
}

} // namespace Zubaris::Utilities
