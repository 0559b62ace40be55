#pragma once
// A gathered resource as a small 3D model, taken from its type's pool: it jumps out of its source, lands,
// waits, and then flies in an arc to its target (a hero's head) and returns to the pool. The pickup flights
// show a green "+1" and credit one unit as a gathered amount when the model lands; the paying flight credits
// nothing.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "foundation/CollectableMovementData.h"
#include "foundation/CollectableType.h"
#include "foundation/PoolObject.h"

namespace engine {
class MeshFilter;
class TrailRenderer;
class Transform;
}
class CollectableMovementBehavior;

class CollectableModelOnly : public engine::Component, public PoolObject {
public:
    /// [Units: s] game time between two "STORAGE FULL" notices.
    static constexpr double StorageFullAnnounceInterval = 2.0;

    /// Looks to choose from each time the model is taken (none: the template's own mesh).
    std::vector<engine::MeshPtr> meshOptions;
    /// The type it credits and the pool it returns to.
    CollectableType collectableType = CollectableType::Wood;
    engine::Handle<engine::TrailRenderer> trailRenderer;

    /// The flight of a resource node's drop, crediting one unit on landing (no preset: the default one).
    void PickupMove(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* target,
                    const CollectableMovementData* movementData = nullptr);
    /// The same flight and credit for an enemy's reward.
    void PickupMoveEnemyKilled(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* target);
    void PickupMoveEnemyKilled(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* target,
                               const CollectableMovementData& customMovement);
    /// The flight with any landing action, or none.
    void MoveToTarget(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* target,
                      const CollectableMovementData* movementData, std::function<void()> onFallCompleted);
    /// Back to the pool of its type (once: a model already in its pool is left alone).
    void ReleaseSelf();

    CollectableMovementBehavior* MovementBehavior();

    void OnPoolSpawn() override {}
    void OnPoolRelease() override;

    /// The landing credit of the pickup flights: "+1" in green at the model, one unit gathered.
    void CreditLanding();
    /// The same credit for a type at a point (also used when no model could be shown).
    static void CreditType(CollectableType type, engine::Vector3 point);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Handle<engine::MeshFilter> _meshFilter;
    engine::Handle<CollectableMovementBehavior> _movementBehavior;
    engine::Vector3 _orgScale = engine::Vector3::One();
};
