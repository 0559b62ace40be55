#pragma once
// A prefab is a named template that builds a fresh object tree in code, usually configured from
// content files. Instantiation builds the whole tree before any of its components is notified, so
// OnCreate sees a fully configured object.
#include <functional>
#include <map>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_builder); }

    /// Builds an instance under `parent` (null: scene root) at a world position and rotation.
    /// The root's object is named after the prefab; builders may rename it or deactivate it.
    GameObject& Instantiate(Transform* parent = nullptr, Vector3 position = Vector3::Zero(),
                            Quaternion rotation = Quaternion::Identity()) const;

private:
    std::string _name;
    Builder _builder;
};

/// Prefabs by name, registered by the game at start-up.
class PrefabRegistry {
public:
    static void Register(const Prefab& prefab);
    /// The prefab of that name, or null (with a log line) when there is none.
    static const Prefab* Find(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, Prefab>& Table();
};

} // namespace engine
