/*
 * Keeps a stat's modifiers sorted and folds them over the base value into a cached result. The
 * methods that edit the list or the base finish with ReCalculate, except that AddStatModifier can
 * be told to leave it out. Value reads the cache and has a fallback for zero, while the fold
 * itself relies on the sort order.
 */
#include "foundation/Stat.h"

#include <algorithm>

namespace Kelvo::StatsController {

Stat::Stat(const Stat& other)
    : _statType(other._statType), _baseValue(other._baseValue), _statModifiers(other._statModifiers) {
    // The cached value is derived rather than copied, so the copy is up to date even if the source
    // had a recalculation pending.
    ReCalculate();
}

Stat& Stat::operator=(const Stat& other) {
    _statType = other._statType;
    _baseValue = other._baseValue;
    _statModifiers = other._statModifiers;
    ReCalculate();
    return *this;
}

float Stat::Value() const {
    // Only an exact zero falls through to the base; a negative result is returned as it is. Base
    // 100 with an addition of -150 gives -50.
    if (_value != 0.0f) return _value;
    return _baseValue > 0.0f ? _baseValue : 0.0f;
}

void Stat::AddStatModifier(const StatModifier& statModifier, bool recalculate) {
    if (statModifier.StatType() != _statType) return;
    _statModifiers.push_back(statModifier);
    // Stable, so modifiers of one type keep the order in which they came.
    std::stable_sort(_statModifiers.begin(), _statModifiers.end(),
                     [](const StatModifier& a, const StatModifier& b) { return a.Order() < b.Order(); });
    // When skipped, Value keeps giving the old result until something calls ReCalculate, so a
    // batch of additions can be paid for once at the end.
    if (recalculate) ReCalculate();
}

bool Stat::RemoveStatModifier(const StatModifier& statModifier) {
    auto it = std::find(_statModifiers.begin(), _statModifiers.end(), statModifier);
    if (it == _statModifiers.end()) return false;
    _statModifiers.erase(it);
    ReCalculate();
    return true;
}

bool Stat::ChangeStatModifierValue(const StatModifier& statModifier) {
    if (_statModifiers.empty()) {
        if (statModifier.StatType() != _statType) return false;
        _statModifiers.push_back(statModifier);
    } else {
        // Here the source alone decides the match, and only the value is replaced, so the list
        // needs no new sort. An unknown source is not added.
        auto it = std::find_if(_statModifiers.begin(), _statModifiers.end(),
                               [&](const StatModifier& m) { return m.Source() == statModifier.Source(); });
        if (it == _statModifiers.end()) return false;
        it->SetValue(statModifier.Value());
    }
    ReCalculate();
    return true;
}

bool Stat::RemoveAllModifiersFromSource(const StatSource& source) {
    bool removed = false;
    // Walks backwards so that an erase shifts only elements already visited; the test comes before
    // the decrement, which keeps the unsigned index from wrapping on an empty list.
    for (size_t i = _statModifiers.size(); i-- > 0;) {
        if (_statModifiers[i].Source() == source) {
            _statModifiers.erase(_statModifiers.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (removed) ReCalculate();
    return removed;
}

void Stat::RemoveAllModifiers() {
    _statModifiers.clear();
    ReCalculate();
}

void Stat::ReCalculate() {
    float v = _baseValue;
    float percentSum = 0.0f;
    for (size_t i = 0; i < _statModifiers.size(); ++i) {
        const StatModifier& m = _statModifiers[i];
        switch (m.StatModifierType()) {
            case StatModifierType::Addition:
                v += m.Value();
                break;
            case StatModifierType::PercentageAdd: {
                percentSum += m.Value();
                // The sum is applied only at the last modifier of an unbroken run. Sorting keeps
                // the run together: +10 % and +15 % give a factor of 1.25, whereas two separate
                // runs would compound to 1.265.
                bool runEnds = i + 1 >= _statModifiers.size() ||
                               _statModifiers[i + 1].StatModifierType() != StatModifierType::PercentageAdd;
                if (runEnds) {
                    v *= 1.0f + percentSum;
                    percentSum = 0.0f;
                }
                break;
            }
            case StatModifierType::PercentageMult:
                // Each of these compounds on the result so far: two of +50 % turn 100 into 150,
                // then 225.
                v *= 1.0f + m.Value();
                break;
        }
    }
    _value = v;
}

void Stat::SetBaseValue(float baseValue) {
    _baseValue = baseValue;
    ReCalculate();
}

} // namespace Kelvo::StatsController
