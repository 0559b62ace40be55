#pragma once
// Brings a gathered object to a point: straight, or with a jump up while it spins and a fall back into the point.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class ResourceGatherMovement : public engine::Component {
public:
    enum class GatherType : int { Jump = 0, Straight = 1 };

    float movementTime = 0.25f;  ///< [Units: s] [Limit: > 0]
    GatherType gatherType = GatherType::Jump;

    void Execute(engine::Transform& resourceObject, engine::Vector3 movementPoint, std::function<void()> onCompleteCallback);
};
