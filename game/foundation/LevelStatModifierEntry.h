#pragma once
#include "foundation/StatModifier.h"

namespace Kelvo::StatsController {

/// Editor data shape: a modifier for a level.
struct LevelStatModifierEntry {
    int level = 1;
    StatModifier statModifier;
};

} // namespace Kelvo::StatsController
