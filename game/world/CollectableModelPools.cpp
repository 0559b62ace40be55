/*
 * Keeps a pool of models per resource type and starts their flights. Both launch methods look up
 * the pool, take a model at the spawn point and hand it the movement; they differ in what landing
 * does and in what a missing model means. A type has to be registered with AddPool before it can
 * be launched as a model.
 */
#include "world/CollectableModelPools.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"

// Searches with find, since indexing the map would leave an empty slot behind for a type without a
// pool.
Pool<CollectableModelOnly>* CollectableModelPools::GetModelOnlyPool(CollectableType type) {
    auto it = _pools.find(type);
    if (it == _pools.end()) {
        engine::Log::Error("CollectableModelPools: no model pool for resource type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return it->second.get();
}

// A second call for a type destroys its earlier pool, so a pointer still held to that one must not
// be used afterwards.
Pool<CollectableModelOnly>& CollectableModelPools::AddPool(CollectableType type) {
    auto& slot = _pools[type];
    slot = std::make_unique<Pool<CollectableModelOnly>>();
    return *slot;
}

CollectableModelOnly* CollectableModelPools::LaunchPickup(CollectableType type, engine::Vector3 spawnPoint,
                                                          engine::Vector3 groundPoint, engine::Transform* target,
                                                          const CollectableMovementData* movementData) {
    Pool<CollectableModelOnly>* pool = GetModelOnlyPool(type);
    CollectableModelOnly* model = pool != nullptr ? pool->GetNextObject(spawnPoint, engine::Quaternion::Identity()) : nullptr;
    // A type without a pool was already logged by the lookup, so the warning is kept for a pool
    // that had no model to give.
    if (model == nullptr) {
        // No model to show: the unit is still the player's.
        if (pool != nullptr) engine::Log::Warning("CollectableModelPools: the model pool is exhausted; the unit is credited at once");
        // A null result therefore means the unit is already credited, and the caller must not
        // credit it again.
        CollectableModelOnly::CreditType(type, spawnPoint);
        return nullptr;
    }
    model->PickupMove(spawnPoint, groundPoint, target, movementData);
    return model;
}

CollectableModelOnly* CollectableModelPools::LaunchPayment(CollectableType type, engine::Vector3 spawnPoint,
                                                           engine::Vector3 groundPoint, engine::Transform& target,
                                                           const CollectableMovementData* movementData) {
    Pool<CollectableModelOnly>* pool = GetModelOnlyPool(type);
    CollectableModelOnly* model = pool != nullptr ? pool->GetNextObject(spawnPoint, engine::Quaternion::Identity()) : nullptr;
    if (model != nullptr) model->MoveToTarget(spawnPoint, groundPoint, &target, movementData, nullptr);
    return model;
}

int CollectableModelPools::ModelsInFlight() const {
    int count = 0;
    for (const auto& [type, pool] : _pools)
        for (const auto& handle : pool->SpawnedObjects())
            if (const CollectableModelOnly* model = handle.Get(); model != nullptr && !model->IsAvailableInPool()) ++count;
    return count;
}
