#pragma once
// Account-wide stat training. Only the two training levels the roster's save record carries are declared
// here; stat training's own work completes it.
#include "engine/core/Component.h"

class CharactersStatsManager : public engine::Component {
public:
    int statUpgradedLevel = 0;  ///< stat cards bought
    int mainUpgradedLevel = 0;  ///< main cards bought
};
