#pragma once
// Scatters world collectables taken from a pool around a spawn point; two ways: a physics burst, or a jump
// to a random point around it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/Pool.h"
#include "foundation/utilities/RangeFloat.h"
#include "world/Collectable.h"

namespace engine {
class Transform;
}

class ResourceSpawnBehaviour : public engine::Component {
public:
    engine::Handle<engine::Transform> spawnPoint;

    /// Takes up to `amount` collectables from the pool (skipping what it cannot give) and scatters them.
    virtual std::vector<Collectable*> Execute(int amount, Pool<Collectable>& pool) = 0;

protected:
    engine::Transform& SpawnTransform() const;
};

class ResourceSpawnExplodeWithForce : public ResourceSpawnBehaviour {
public:
    Zubaris::Utilities::RangeFloat minMaxExplodeForce{0.01f, 0.08f};

    std::vector<Collectable*> Execute(int amount, Pool<Collectable>& pool) override;
};

class ResourceSpawnExplodeWithTween : public ResourceSpawnBehaviour {
public:
    float jumpPower = 1.2f;
    float jumpDuration = 0.75f;  ///< [Units: s]
    Zubaris::Utilities::RangeFloat minMaxRadius{0.5f, 3.0f};
    float finalPositionYOffset = 0.0f;

    std::vector<Collectable*> Execute(int amount, Pool<Collectable>& pool) override;
};
