/*
 * Takes a pickup from touch to arrival and makes it reusable. Collect works once until
 * OnPoolRelease clears the flag and resets the parts gathered in OnCreate.
 */
#include "world/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "world/CollectableIdleAnimation.h"
#include "world/IResetable.h"
#include "world/ResourceGatherMovement.h"

void Collectable::OnCreate() {
    // IResetable itself cannot be tracked, so each part is stored with a handle to its component;
    // the plain pointer may be used only while that handle resolves.
    for (IResetable* part : GetGameObject().GetComponentsInChildren<IResetable>(true))
        _resetables.emplace_back(dynamic_cast<engine::Component*>(part), part);
    _collider.Reset(GetComponent<engine::Collider>());
    _movementBehaviour.Reset(GetComponent<ResourceGatherMovement>());
    _idleAnimation.Reset(GetComponent<CollectableIdleAnimation>());
}

void Collectable::Collect(engine::Transform& targetPoint, std::function<void(Collectable&)> onMovementCompleted) {
    if (_isCollected) return;
    _isCollected = true;
    if (CollectableIdleAnimation* idle = _idleAnimation.Get()) idle->StopAnimation();
    engine::Handle<Collectable> self(this);
    // Holds a handle and not this, so an arrival after the collectable is destroyed does nothing.
    auto arrived = [self, onMovementCompleted] {
        if (Collectable* collectable = self.Get(); collectable != nullptr && onMovementCompleted) onMovementCompleted(*collectable);
    };
    if (ResourceGatherMovement* movement = _movementBehaviour.Get()) movement->Execute(GetTransform(), targetPoint.Position(), arrived);
    else arrived();
}

void Collectable::OnPoolRelease() {
    _isCollected = false;
    for (auto& [component, part] : _resetables)
        if (component.Get() != nullptr) part->ResetObject();
}
