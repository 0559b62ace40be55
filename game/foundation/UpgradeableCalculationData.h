#pragma once
#include <vector>

#include "foundation/CalculationType.h"

/// A value that grows with a level, described by a rule instead of a table per level.
struct UpgradeableCalculationData {
    CalculationType calculationType = CalculationType::Additive;
    int initial = 0;
    std::vector<int> manualValues;
    float incrementRate = 0.0f;

    /// The value at `level`, computed in 32-bit floats and truncated toward zero for the two formulas.
    /// A Manual table that is empty gives 0 (with a log line); a negative level reads its first entry.
    int GetValueByLevel(int level) const;
};
