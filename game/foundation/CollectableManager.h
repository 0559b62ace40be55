#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/CollectableData.h"
#include "foundation/Singleton.h"
#include "foundation/CollectableStorage.h"

namespace engine {
class Transform;
}

/// The resource catalogue: one entry per resource type, in type order.
class CollectableManager : public Singleton<CollectableManager> {
public:
    /// Entry i describes type i (checked when the catalogue is loaded).
    std::vector<CollectableData> collectableDatas;
    /// The storage that owns the capacity stat.
    engine::Handle<CollectableStorage> storageManager;
    /// The world's ring search: a node of the type on the ring `neighbourOffset` areas away from the squad
    /// (0: the squad's area), or null. Set by the world's scene builder; unset, no node is ever found.
    std::function<engine::Component*(int neighbourOffset, CollectableType collectableType)> resourceProviderSearch;

    /// The entry of the type, or null for a type the catalogue lacks.
    CollectableData* GetCollectableDataFromType(CollectableType type);
    /// The nearest node of the type: the squad's area first, then the rings of areas 1 to 4 away;
    /// null when none of them has one.
    engine::Transform* FindNearestResourceProvider(CollectableType collectableType);

    /// The storage capacity of the scene's catalogue, or 0 without catalogue or storage.
    static float StorageLimitValue();
};
