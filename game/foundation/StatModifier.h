#pragma once
#include "foundation/StatModifierType.h"
#include "foundation/StatSource.h"
#include "foundation/StatType.h"

namespace Kelvo::StatsController {

/// A change to one stat: a flat addition, a percentage addition or a percentage multiplication.
class StatModifier {
public:
    StatModifier() = default;
    StatModifier(Kelvo::StatsController::StatType statType, Kelvo::StatsController::StatModifierType statModifierType,
                 float value, StatSource source = {})
        : _statModifierType(statModifierType), _statType(statType), _value(value), _source(std::move(source)) {}
    /// From a training-data asset: its StatType, ModifierType and Value.
    template <class Asset>
        requires requires(const Asset& a) { a.StatType; a.ModifierType; a.Value; }
    StatModifier(const Asset& asset, StatSource source)
        : StatModifier(asset.StatType, asset.ModifierType, asset.Value, std::move(source)) {}

    Kelvo::StatsController::StatModifierType StatModifierType() const { return _statModifierType; }
    Kelvo::StatsController::StatType StatType() const { return _statType; }
    float Value() const { return _value; }
    /// The modifier type's value: additions (10) apply first, multiplications (30) last.
    int Order() const { return static_cast<int>(_statModifierType); }
    const StatSource& Source() const { return _source; }
    void SetSource(StatSource source) { _source = std::move(source); }
    void SetValue(float value) { _value = value; }

    bool operator==(const StatModifier&) const = default;

private:
    Kelvo::StatsController::StatModifierType _statModifierType = Kelvo::StatsController::StatModifierType::Addition;
    Kelvo::StatsController::StatType _statType = Kelvo::StatsController::StatType::MaxHealth;
    float _value = 0.0f;
    StatSource _source;  // not saved
};

} // namespace Kelvo::StatsController
