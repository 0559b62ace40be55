/*
 * Finds catalogue entries by type, searches outwards for resource nodes and reports the storage
 * capacity.
 */
#include "foundation/CollectableManager.h"

#include "engine/core/GameObject.h"

CollectableData* CollectableManager::GetCollectableDataFromType(CollectableType type) {
    int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(collectableDatas.size())) return nullptr;
    CollectableData& data = collectableDatas[index];
    // The entry's own type is compared as well, so a list out of type order gives null rather than
    // another resource's data.
    return data.collectableType == type ? &data : nullptr;
}

engine::Transform* CollectableManager::FindNearestResourceProvider(CollectableType collectableType) {
    if (!resourceProviderSearch) return nullptr;
    for (int offset = 0; offset <= 4; ++offset) {
        // The first hit ends the search, so a node on ring 1 wins over one on ring 3 without
        // measuring distances.
        if (engine::Component* node = resourceProviderSearch(offset, collectableType)) {
            return &node->GetTransform();
        }
    }
    return nullptr;
}

float CollectableManager::StorageLimitValue() {
    CollectableManager* catalogue = Instance();
    if (catalogue == nullptr) return 0.0f;
    CollectableStorage* storage = catalogue->storageManager.Get();
    return storage != nullptr ? storage->collectLimitStat.Value() : 0.0f;
}
