#pragma once
// An enemy's attack behaviours and how its brain chooses among them.
#include <vector>

#include "engine/core/Handle.h"

class EnemyAttackBehaviour;

struct AttackSet {
    /// Choose by selectionWeight instead of list order.
    bool randomizeAttackBehaviours = false;
    std::vector<engine::Handle<EnemyAttackBehaviour>> attackBehaviours;
};
