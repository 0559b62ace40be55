#pragma once
// A round-robin pool without availability tracking: items are handed out in turn, busy or not. Kept for
// templates that want it; the game's own pools use Pool<T>.
#include <vector>

#include "Pool.h"

template <class T>
class PoolSimplified {
public:
    engine::Prefab prefab;
    engine::Handle<engine::Transform> root;
    int maximumInstances = 0;
    int nextIndex = 0;
    std::vector<engine::Handle<T>> spawnedObjects;
    bool instantiateAllAtInitialize = false;

    const std::vector<engine::Handle<T>>& SpawnedObjects() const { return spawnedObjects; }

    void Initialize(int instanceCount) {
        maximumInstances = instanceCount;
        Initialize();
    }

    void Initialize() {
        if (!prefab.IsValid()) {
            engine::Log::Error("Can't initialize the pool, prefab is not set!");
            return;
        }
        spawnedObjects.clear();
        nextIndex = 0;
        pool_detail::EnsureRoot<T>(root);
        int count = instantiateAllAtInitialize ? maximumInstances : 1;
        for (int i = 0; i < count; ++i) CreateItem();
    }

    /// The item at the cursor, activated; null only when the pool holds nothing.
    T* GetNextObject() {
        if (nextIndex < 0 || nextIndex >= static_cast<int>(spawnedObjects.size())) return nullptr;
        T* item = spawnedObjects[static_cast<size_t>(nextIndex)].Get();
        if (nextIndex < static_cast<int>(spawnedObjects.size()) - 1) {
            ++nextIndex;
        } else if (static_cast<int>(spawnedObjects.size()) < maximumInstances && CreateItem()) {
            ++nextIndex;
        } else {
            nextIndex = 0;
        }
        if (item != nullptr) item->GetGameObject().SetActive(true);
        return item;
    }

    void ReleaseAll() {
        for (auto& handle : spawnedObjects)
            if (T* item = handle.Get()) item->GetGameObject().SetActive(false);
    }

private:
    bool CreateItem() {
        T* item = pool_detail::InstantiateItem<T>(prefab, root.Get());
        if (item == nullptr) return false;
        spawnedObjects.emplace_back(item);
        item->GetGameObject().SetActive(false);
        return true;
    }
};
