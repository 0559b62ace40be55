#pragma once
// How an enemy unit's death is shown; it tells the unit when the body may go back to its pool.
#include <functional>

#include "engine/core/Component.h"

class EnemyDieBehaviour : public engine::Component {
public:
    /// Plays the death and runs `onCompletedDying` when the body may be removed (possibly at once).
    virtual void ExecuteDeath(std::function<void()> onCompletedDying) = 0;
    /// The unit was handed out by its pool again.
    virtual void ExecuteResurrect() {}
};
