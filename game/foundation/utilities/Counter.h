#pragma once
// Answers true on every (n + 1)-th check, n drawn anew from `range` after each true.
#include "foundation/utilities/RangeInteger.h"

namespace Zubaris::Utilities {

struct Counter {
    RangeInteger range;
    int spawnCounter = 0;
    int nextSpawn = -1;  ///< -1: not drawn yet

    bool Check() {
        if (nextSpawn == -1) nextSpawn = range.GetRandomInRange();
        if (spawnCounter != nextSpawn) {
            ++spawnCounter;
            return false;
        }
        spawnCounter = 0;
        nextSpawn = range.GetRandomInRange();
        return true;
    }
};

} // namespace Zubaris::Utilities
