#pragma once
// The one hit behaviour of the game: a fixed amount of damage, credited to this component's object.
#include "combat/AttackHitBehaviour.h"

class GiveDamageAHB : public AttackHitBehaviour {
public:
    float damageAmount = 5.0f;

    void ExecuteHitBehaviour(engine::GameObject& target) override;
};
