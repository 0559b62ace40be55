/*
 * Starts the collection of a touched collectable and credits its worth once the collectable
 * reports back. The trigger filters by layer and component, then passes a callback that leads to
 * OnCollectableCollected.
 */
#include "world/Collector.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/ResourceManager.h"
#include "world/Collectable.h"

void Collector::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!engine::LayerMask::Contains(autoCollectLayerMask, object.Layer())) return;
    Collectable* collectable = object.GetComponent<Collectable>();
    if (collectable == nullptr) return;
    // Without a set collect point, the pickup heads for the collector itself.
    engine::Transform& point = collectPoint.Get() != nullptr ? *collectPoint.Get() : GetTransform();
    // The callback may run after this collector is gone, so it holds a weak handle; in that case
    // nothing is credited.
    engine::Handle<Collector> self(this);
    collectable->Collect(point, [self](Collectable& collected) {
        if (Collector* collector = self.Get()) collector->OnCollectableCollected(collected);
    });
}

void Collector::OnCollectableCollected(Collectable& collectable) {
    if (ResourceManager* wallet = ResourceManager::Instance())
        wallet->AddResource(collectable.type, collectable.worthAmount, true, false);
}
