#pragma once
// A named scene object with a Transform and an ordered list of components. Objects are owned by the
// runtime; code keeps Handle<GameObject> to them. Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Transform;
class Prefab;
class Runtime;

class GameObject : public Object {
public:
    ~GameObject() override;

    /// Creates an empty object at the scene root (active unless `active` is false).
    static GameObject& Create(const std::string& name, bool active = true);
    /// Creates an empty object under a parent (the parent may be null for the root).
    static GameObject& Create(const std::string& name, Transform* parent, bool active = true);
    /// Marks an object for destruction at the end of this frame (children included). Safe to call twice.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    /// Layer 0-31; values outside are refused with a log line.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform& GetTransform() const { return *_transform; }

    /// Activates or deactivates; the notifications of every affected component run inside this call.
    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    bool IsDestroyPending() const { return _destroyPending; }
    bool IsPersistent() const;

    template <ComponentType T, class... CtorArgs>
    T& AddComponent(CtorArgs&&... args) {
        auto owned = std::make_unique<T>(std::forward<CtorArgs>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }

    /// First component of type T (class, base class or interface) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyPending) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (c->_destroyPending) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// Depth-first, this object first, then children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    /// This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    template <class F>
    void ForEachInHierarchy(F&& f, bool includeInactive) const;
    // Out of line so that the query templates do not need the full Transform.
    const std::vector<Transform*>& ChildTransforms() const;
    GameObject* ParentObject() const;
    static const GameObject& OwnerOf(const Transform* t);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _persistent = false;
    bool _activationDeferred = false;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};


template <class F>
void GameObject::ForEachInHierarchy(F&& f, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    if (!f(*this)) return;
    for (const Transform* child : ChildTransforms()) OwnerOf(child).ForEachInHierarchy(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInHierarchy(
        [&found](const GameObject& go) {
            if (found != nullptr) return false;
            found = go.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    ForEachInHierarchy(
        [&out](const GameObject& go) {
            go.GetComponents<T>(out);
            return true;
        },
        includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
        if (!includeInactive && !go->_activeInHierarchy) continue;
        go->GetComponents<T>(out);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace engine

#include "engine/core/Transform.h"
