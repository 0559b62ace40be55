#pragma once
// What an enemy attack does to each object it hits. Attack behaviours run their list of these on every hit.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class AttackHitBehaviour : public engine::Component {
public:
    virtual void ExecuteHitBehaviour(engine::GameObject& target) = 0;
};
