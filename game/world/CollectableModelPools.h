#pragma once
// The pools of resource models, one per resource type (each type's catalogue entry names the template of
// its model). Resource nodes, enemy rewards and paying points take their models here.
#include <map>
#include <memory>

#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"
#include "foundation/Pool.h"
#include "foundation/Singleton.h"
#include "world/CollectableModelOnly.h"

namespace engine {
class Transform;
}

class CollectableModelPools : public Singleton<CollectableModelPools> {
public:
    /// The pool of the type's models, or null (with a log line) for a type without one.
    Pool<CollectableModelOnly>* GetModelOnlyPool(CollectableType type);
    /// Registers (or replaces) the pool of a type.
    Pool<CollectableModelOnly>& AddPool(CollectableType type);

    /// A model of the type at `spawnPoint` on its pickup flight to `target`; null when none could be taken.
    CollectableModelOnly* LaunchPickup(CollectableType type, engine::Vector3 spawnPoint, engine::Vector3 groundPoint,
                                       engine::Transform* target, const CollectableMovementData* movementData = nullptr);

    /// A model of the type on the paying flight from `spawnPoint` to `target`: it lands and flies without
    /// crediting anything (the units are already taken). Null when no model could be taken; nothing is lost.
    CollectableModelOnly* LaunchPayment(CollectableType type, engine::Vector3 spawnPoint, engine::Vector3 groundPoint,
                                        engine::Transform& target, const CollectableMovementData* movementData);

    /// Models out of their pools (jumping, waiting or flying).
    int ModelsInFlight() const;

private:
    // Pools never move once made: models and their callers keep pointers to them.
    std::map<CollectableType, std::unique_ptr<Pool<CollectableModelOnly>>> _pools;
};
