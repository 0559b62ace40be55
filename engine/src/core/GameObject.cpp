/*
 * Creates, destroys and switches game objects, leaving the work that affects the whole scene to
 * the current Runtime. An object owns its components through unique pointers, while the hierarchy
 * is reached through its Transform, which parent, child and persistence queries follow. Creation,
 * destruction and activity changes all need a current Runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order, the Transform (always first) last.
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(const std::string& name, bool active) {
    return Runtime::Current().CreateObject(name, nullptr, active);
}

GameObject& GameObject::Create(const std::string& name, Transform* parent, bool active) {
    return Runtime::Current().CreateObject(name, parent, active);
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr) return;
    Runtime::Current().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component == nullptr) return;
    // The other components hold a raw pointer to the Transform, which would dangle if it went
    // before them.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    Runtime::Current().QueueDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.GetTransform().Root();
    if (&root != &object.GetTransform()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '" + object.Name() + "'");
    }
    // The mark is set on the root, where IsPersistent looks it up, so a whole tree shares one
    // answer.
    root.GetGameObject()._persistent = true;
}

bool GameObject::IsPersistent() const {
    return const_cast<GameObject*>(this)->GetTransform().Root().GetGameObject()._persistent;
}

const std::vector<Transform*>& GameObject::ChildTransforms() const { return _transform->Children(); }

GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

const GameObject& GameObject::OwnerOf(const Transform* t) { return t->GetGameObject(); }

void GameObject::SetLayer(int layer) {
    // Checked before the assignment, so a refused value leaves the old layer in place.
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be 0-31; '" + _name + "' keeps layer " + std::to_string(_layer));
        return;
    }
    _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform->Children()) child->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Runtime::Current().RefreshActivity(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The reference stays valid after the move below, since only ownership changes hands and the
    // component keeps its address.
    Component& c = *component;
    c._gameObject = this;
    c._transform = _transform;
    c._objectActive = _activeInHierarchy;
    // The scheduler sorts its update lists by this number, so components run in the order they
    // were attached.
    c._sequence = Runtime::Current().NextComponentSequence();
    _components.push_back(std::move(component));
    // Comes last, so that activation finds the owner, transform and sequence set and the component
    // already in the list.
    if (_activeInHierarchy) Runtime::Current().ActivateComponent(c);
}

} // namespace engine
