#pragma once
// A world collectable placed in a scene (nothing in the game spawns one): a Collector that touches it brings it
// to its collect point and credits its worth. Pooled; on release it goes back to its first state.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"
#include "foundation/PoolObject.h"

namespace engine {
class Collider;
class Transform;
}
class CollectableIdleAnimation;
class IResetable;
class ResourceGatherMovement;

class Collectable : public engine::Component, public PoolObject {
public:
    CollectableType type = CollectableType::Wood;
    int worthAmount = 1;

    bool IsCollected() const { return _isCollected; }
    void SetIsCollected(bool collected) { _isCollected = collected; }
    engine::Collider* Collider() const { return _collider.Get(); }

    /// Once: marks it collected and stops its idle motion; then it is brought to `targetPoint` by its gather
    /// movement (at once without one) and `onMovementCompleted` runs with it.
    void Collect(engine::Transform& targetPoint, std::function<void(Collectable&)> onMovementCompleted);

    void OnPoolSpawn() override {}
    void OnPoolRelease() override;

protected:
    void OnCreate() override;

private:
    bool _isCollected = false;
    std::vector<std::pair<engine::Handle<engine::Component>, IResetable*>> _resetables;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<ResourceGatherMovement> _movementBehaviour;
    engine::Handle<CollectableIdleAnimation> _idleAnimation;
};
