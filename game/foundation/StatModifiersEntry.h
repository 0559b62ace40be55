#pragma once
#include <vector>

#include "foundation/StatModifier.h"

namespace Kelvo::StatsController {

/// Editor data shape: a list of modifiers.
struct StatModifiersEntry {
    std::vector<StatModifier> statModifiers;
};

} // namespace Kelvo::StatsController
