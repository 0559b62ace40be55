#pragma once

namespace Kelvo::StatsController {

/// How a modifier changes a stat; the values are also the order of application.
enum class StatModifierType : int {
    Addition = 10,        ///< v + value
    PercentageAdd = 20,   ///< summed over the run, then v x (1 + sum); 0.2 means 20 %
    PercentageMult = 30,  ///< v x (1 + value), each one separately
};

constexpr bool IsKnownStatModifierType(int value) { return value == 10 || value == 20 || value == 30; }

} // namespace Kelvo::StatsController
