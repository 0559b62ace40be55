#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/Stat.h"

namespace Kelvo::StatsController {

/// An object's stats by type; routes modifiers to the stat of their type. Base of the hero's stats
/// controller.
class StatsController : public engine::Component {
public:
    /// Set by the builder of the object, with their types and base values (one stat per type).
    std::vector<Stat> stats;

    virtual std::vector<Stat>& Stats() { return stats; }

    /// The stat of that type, or null.
    Stat* GetStatByType(StatType statType);
    /// Adds to the stat of its type; without one, writes "error Drovak kisisine bildirin Stat Controller1".
    virtual void AddStatModifier(const StatModifier& statModifier);
    /// Replaces in place: the value goes to the stat's first modifier of the same source, or the
    /// modifier is added when the source is new.
    void ChangeStatModifier(const StatModifier& statModifier);
    /// Adds each to the stat of its type; types the controller lacks are skipped silently.
    virtual void AddStatModifiers(const std::vector<StatModifier>& statModifiers);
    void Recalculate(StatType statType, const StatSource& source = {});
    virtual void RemoveStatModifiersBySource(const StatSource& source);
    /// Removes every modifier of every stat (a map not built yet is left alone).
    virtual void ResetObject();

private:
    /// Builds the type map from `stats` when it is empty or `stats` changed size. A second stat of one
    /// type is a data error: the first is kept and the error logged.
    void EnsureMap();

    std::map<StatType, size_t> _statTypeStatDictionary;  // index into stats
    size_t _mappedCount = 0;
};

} // namespace Kelvo::StatsController
