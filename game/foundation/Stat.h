#pragma once
#include <vector>

#include "foundation/StatModifier.h"

namespace Kelvo::StatsController {

/// A base value with modifiers, recomputed whenever they change: all additions first, then the
/// percentage additions summed and applied once, then each percentage multiplication.
/// Example: base 100, +20, +10 %, +15 %, x +50 %: (100 + 20) x 1.25 x 1.5 = 225.
class Stat {
public:
    Stat() { ReCalculate(); }
    Stat(Kelvo::StatsController::StatType statType, float baseValue) : _statType(statType), _baseValue(baseValue) {
        ReCalculate();
    }
    /// Same type, base and modifiers; value recomputed.
    Stat(const Stat& other);
    Stat& operator=(const Stat& other);

    Kelvo::StatsController::StatType StatType() const { return _statType; }
    float BaseValue() const { return _baseValue; }
    /// The computed value; while that is 0, the base value when the base is positive (so a -100 %
    /// modifier leaves the base showing), else 0.
    float Value() const;
    /// The last computed value as it is (0 included).
    float ComputedValue() const { return _value; }
    const std::vector<StatModifier>& Modifiers() const { return _statModifiers; }

    /// Ignored when the modifier is for another stat type; otherwise appended (the list stays sorted
    /// by modifier type) and the value recomputed when `recalculate`.
    void AddStatModifier(const StatModifier& statModifier, bool recalculate = true);
    /// Removes the first modifier equal to this one; recomputes and returns true when there was one.
    bool RemoveStatModifier(const StatModifier& statModifier);
    /// An empty list takes the modifier (of this stat's type); otherwise the value is copied into the
    /// first modifier of the same source, whatever its modifier type. False when none matched.
    bool ChangeStatModifierValue(const StatModifier& statModifier);
    /// Removes every modifier of `source`; recomputes and returns true when any was removed.
    bool RemoveAllModifiersFromSource(const StatSource& source);
    void RemoveAllModifiers();
    void ReCalculate();
    void SetBaseValue(float baseValue);

private:
    Kelvo::StatsController::StatType _statType = Kelvo::StatsController::StatType::MaxHealth;
    float _baseValue = 0.0f;
    float _value = 0.0f;
    std::vector<StatModifier> _statModifiers;  // sorted by modifier type
};

} // namespace Kelvo::StatsController
