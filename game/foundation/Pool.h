#pragma once
// A pool of scene objects made from one template, so that enemies, projectiles, resource models and the like
// are reused instead of created and destroyed during play. Items are free (inactive, under the root) or busy
// (active, wherever they were handed out). The pool grows one item at a time up to maximumInstances, and past
// it only when dynamicSize is set.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "IPoolObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace pool_detail {
/// The unqualified name of a type ("Enemy" for _Game::Enemy), for naming pool roots.
inline std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    auto template_start = name.find('<');
    auto colons = name.rfind("::", template_start);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

/// Gives a pool without a root its own: a new empty object named after the item type plus "Pool".
template <class T>
void EnsureRoot(engine::Handle<engine::Transform>& root) {
    if (!root) root.Reset(&engine::GameObject::Create(ShortTypeName(typeid(T)) + "Pool").GetTransform());
}

/// Builds one item under the root; null (with a log line, and the built object removed) when the template's
/// root object carries no T.
template <class T>
T* InstantiateItem(const engine::Prefab& prefab, engine::Transform* root) {
    engine::GameObject& object = prefab.Instantiate(root);
    T* item = object.GetComponent<T>();
    if (item == nullptr) {
        engine::Log::Error("Pool: the prefab '" + prefab.Name() + "' has no " + ShortTypeName(typeid(T)) +
                           " on its root object");
        engine::GameObject::Destroy(&object);
    }
    return item;
}
} // namespace pool_detail

template <class T>
class Pool {
public:
    // Editor settings.
    engine::Prefab prefab;                    ///< builds one item; its root object must carry a T
    engine::Handle<engine::Transform> root;   ///< parent of every item; created on initialisation when none
    int maximumInstances = 0;
    bool instantiateAllAtInitialize = false;
    bool dynamicSize = false;

    // State.
    int index = 0;                            ///< the cursor: the item handed out last
    std::vector<engine::Handle<T>> spawnedObjects;  ///< every item in creation order; position = IndexInPool
    bool initialized = false;
    float lastUsed = 0.0f;                    ///< scaled game time of the last hand-out

    const std::vector<engine::Handle<T>>& SpawnedObjects() const { return spawnedObjects; }

    void Initialize() {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolObject, T>,
                      "pool items are components implementing IPoolObject");
        if (!prefab.IsValid()) {
            engine::Log::Error("Can't initialize the pool, prefab is not set!");
            return;
        }
        if (initialized) return;
        initialized = true;
        pool_detail::EnsureRoot<T>(root);
        index = 0;
        int count = instantiateAllAtInitialize ? maximumInstances : 1;
        for (int i = 0; i < count; ++i) CreateItem();
    }

    /// A free item at the world origin, or null.
    T* GetNextObject() { return GetNextObject(engine::Vector3::Zero(), engine::Quaternion::Identity()); }

    /// A free item placed at the position and rotation, or null when the pool is full (and not dynamic).
    T* GetNextObject(engine::Vector3 position, engine::Quaternion rotation) {
        if (!initialized) Initialize();
        if (!initialized) return nullptr;
        if (IsFree(index)) return HandOut(index, position, rotation);
        int count = static_cast<int>(spawnedObjects.size());
        if (index >= count - 1 && count < maximumInstances && CreateItem() != nullptr) ++index;
        count = static_cast<int>(spawnedObjects.size());
        for (int i = index; i < count; ++i)
            if (IsFree(i)) return HandOut(i, position, rotation);
        for (int i = 0; i < index && i < count; ++i)
            if (IsFree(i)) return HandOut(i, position, rotation);
        if (!dynamicSize) return nullptr;
        ++maximumInstances;
        if (CreateItem() == nullptr) {
            --maximumInstances;
            return nullptr;
        }
        return HandOut(static_cast<int>(spawnedObjects.size()) - 1, position, rotation);
    }

    /// Takes an item back: under the root, inactive, free, told OnPoolRelease.
    void ReleaseItem(T* item) {
        if (item == nullptr) return;
        if (engine::Transform* parent = root.Get()) item->GetTransform().SetParent(parent);
        item->GetGameObject().SetActive(false);
        item->SetIsAvailableInPool(true);
        item->OnPoolRelease();
    }

    /// Takes back the first item (free or busy) that matches, if any.
    void ReleaseItem(const std::function<bool(T&)>& predicate) {
        for (auto& handle : spawnedObjects) {
            T* item = handle.Get();
            if (item != nullptr && predicate(*item)) {
                ReleaseItem(item);
                return;
            }
        }
    }

    /// ReleaseItem on every item in list order, free ones included.
    void ReleaseAll() {
        for (size_t i = 0; i < spawnedObjects.size(); ++i) ReleaseItem(spawnedObjects[i].Get());
    }

    /// With every item free, destroys them all when the last hand-out was at least `duration` seconds ago
    /// (a pool nobody has used for a while gives its memory back; a later hand-out rebuilds it).
    void DespawnEverythingIfNotUsedInAWhile(float duration) {
        if (!initialized) return;
        for (auto& handle : spawnedObjects)
            if (T* item = handle.Get(); item != nullptr && !item->IsAvailableInPool()) return;
        // Only a pool left unused that long is freed: freeing one just used would make the next hand-out
        // build every unit again.
        if (engine::Time::TimeF() - lastUsed >= duration) DespawnPoolObjects();
    }

    void DespawnPoolObjects() {
        engine::Log::Info("Despawning pool");
        initialized = false;
        for (auto& handle : spawnedObjects)
            if (T* item = handle.Get()) engine::GameObject::Destroy(&item->GetGameObject());
        spawnedObjects.clear();
    }

private:
    bool IsFree(int i) const {
        if (i < 0 || i >= static_cast<int>(spawnedObjects.size())) return false;
        T* item = spawnedObjects[static_cast<size_t>(i)].Get();
        return item != nullptr && item->IsAvailableInPool();
    }

    T* CreateItem() {
        T* item = pool_detail::InstantiateItem<T>(prefab, root.Get());
        if (item == nullptr) return nullptr;
        item->SetIndexInPool(static_cast<int>(spawnedObjects.size()));
        item->SetIsAvailableInPool(true);
        spawnedObjects.emplace_back(item);
        item->GetGameObject().SetActive(false);
        return item;
    }

    T* HandOut(int i, engine::Vector3 position, engine::Quaternion rotation) {
        index = i;
        T* item = spawnedObjects[static_cast<size_t>(i)].Get();
        lastUsed = engine::Time::TimeF();
        item->GetTransform().SetPositionAndRotation(position, rotation);
        item->GetGameObject().SetActive(true);
        item->SetIsAvailableInPool(false);
        item->OnPoolSpawn();
        return item;
    }
};
