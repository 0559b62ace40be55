/*
 * Routes stat modifiers to the entry of `stats` that has their type. Lookups by type go through a
 * map from type to index, which is rebuilt on demand, so a caller may fill `stats` at any time
 * before the first lookup. The map holds indices, not pointers, so it survives the vector moving
 * its elements.
 */
#include "foundation/StatsController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Kelvo::StatsController {

void StatsController::EnsureMap() {
    // Only a change in size is noticed, so the types in `stats` must stay as they are while the
    // count is the same.
    if (!_statTypeStatDictionary.empty() && _mappedCount == stats.size()) return;
    _statTypeStatDictionary.clear();
    for (size_t i = 0; i < stats.size(); ++i) {
        // emplace never overwrites, so with two stats of one type the lower index stays mapped.
        auto [it, added] = _statTypeStatDictionary.emplace(stats[i].StatType(), i);
        if (!added) {
            engine::Log::Error("StatsController on " + GetGameObject().Name() + ": a second stat of type " +
                               std::to_string(static_cast<int>(stats[i].StatType())) + " is ignored");
        }
    }
    // Counts the duplicates too. Comparing with the map's own size would rebuild, and log the
    // error again, on each lookup.
    _mappedCount = stats.size();
}

// The pointer aims into `stats` and is valid only until that vector is resized or reallocated.
Stat* StatsController::GetStatByType(StatType statType) {
    EnsureMap();
    auto it = _statTypeStatDictionary.find(statType);
    return it == _statTypeStatDictionary.end() ? nullptr : &stats[it->second];
}

void StatsController::AddStatModifier(const StatModifier& statModifier) {
    Stat* stat = GetStatByType(statModifier.StatType());
    if (stat == nullptr) {
        engine::Log::Error("error Drovak kisisine bildirin Stat Controller1");
        return;
    }
    stat->AddStatModifier(statModifier, true);
}

void StatsController::ChangeStatModifier(const StatModifier& statModifier) {
    Stat* stat = GetStatByType(statModifier.StatType());
    if (stat == nullptr) {
        engine::Log::Error("error Drovak kisisine bildirin Stat Controller2");
        return;
    }
    if (!stat->ChangeStatModifierValue(statModifier)) stat->AddStatModifier(statModifier, true);
}

void StatsController::AddStatModifiers(const std::vector<StatModifier>& statModifiers) {
    for (const StatModifier& m : statModifiers) {
        if (Stat* stat = GetStatByType(m.StatType())) stat->AddStatModifier(m, true);
    }
}

void StatsController::Recalculate(StatType statType, const StatSource& /*source*/) {
    if (Stat* stat = GetStatByType(statType)) stat->ReCalculate();
}

void StatsController::RemoveStatModifiersBySource(const StatSource& source) {
    EnsureMap();
    for (Stat& stat : stats) stat.RemoveAllModifiersFromSource(source);
}

void StatsController::ResetObject() {
    if (_statTypeStatDictionary.empty()) return;
    for (auto& [type, index] : _statTypeStatDictionary) stats[index].RemoveAllModifiers();
}

} // namespace Kelvo::StatsController
