#pragma once
// Picks up the world collectables it touches on its layers and credits their worth to the wallet (as a bought
// amount, so the storage does not cap it).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
}
class Collectable;

class Collector : public engine::Component {
public:
    engine::Handle<engine::Transform> collectPoint;
    std::uint32_t autoCollectLayerMask = 0;

    void OnCollectableCollected(Collectable& collectable);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
