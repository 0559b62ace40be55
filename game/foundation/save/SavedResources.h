#pragma once
// The save format's form of a resource amount, and the check of a stored list of them.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "foundation/ResourceAmountPair.h"
#include "foundation/save/SavedValueCheck.h"

ENGINE_JSON_RECORD(ResourceAmountPair, collectableType, amount)

/// Leaves out entries of unknown resource types and raises negative amounts to 0.
inline void CheckSavedResources(SavedValueCheck& check, std::vector<ResourceAmountPair>& resources,
                                const std::string& field) {
    std::vector<ResourceAmountPair> kept;
    kept.reserve(resources.size());
    for (std::size_t i = 0; i < resources.size(); ++i) {
        ResourceAmountPair pair = resources[i];
        std::string entry = field + "[" + std::to_string(i) + "]";
        if (!IsKnownCollectableType(static_cast<int>(pair.collectableType))) {
            check.Skipped(entry, "resource type " + std::to_string(static_cast<int>(pair.collectableType)) + " is unknown");
            continue;
        }
        check.AtLeast(pair.amount, 0, entry + ".amount");
        kept.push_back(pair);
    }
    resources = std::move(kept);
}
