/*
 * Builds object trees from prefab builders and keeps a by-name table of prefab copies. Find
 * returns a pointer into that table, good until Clear, since map nodes do not move.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

GameObject& Prefab::Instantiate(Transform* parent, Vector3 position, Quaternion rotation) const {
    Runtime& rt = Runtime::Current();
    // Holds activation back until the builder is done, so OnCreate and OnEnable find the pose set
    // and the components added.
    rt.BeginDeferredActivation();
    GameObject& root = GameObject::Create(_name.empty() ? std::string("Prefab") : _name, parent, true);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    if (_builder) _builder(root);
    else Log::Error("Prefab '" + _name + "' has no builder");
    rt.EndDeferredActivation();
    return root;
}

std::map<std::string, Prefab>& PrefabRegistry::Table() {
    static std::map<std::string, Prefab> table;
    return table;
}

void PrefabRegistry::Register(const Prefab& prefab) { Table()[prefab.Name()] = prefab; }

const Prefab* PrefabRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        Log::Error("No prefab named '" + name + "'");
        return nullptr;
    }
    return &it->second;
}

void PrefabRegistry::Clear() { Table().clear(); }

} // namespace engine
