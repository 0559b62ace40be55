/*
 * Checks the detail tiers in order and returns a message for the first broken rule, or an empty
 * string when they pass, as an empty list does.
 */
#include "engine/navigation/CrowdDetailSettings.h"

#include <cmath>

namespace engine {

std::string CrowdDetailSettings::Validate() const {
    for (size_t i = 0; i < tiers.size(); ++i) {
        const CrowdDetailTier& tier = tiers[i];
        const std::string name = "tier " + std::to_string(i + 1);
        // The negated comparison also catches NaN, which fails every ordering test; isfinite then
        // rejects infinity.
        if (!(tier.fromDistance >= 0.0f) || !std::isfinite(tier.fromDistance))
            return name + ": fromDistance must be a finite number >= 0";
        if (i == 0 && tier.fromDistance != 0.0f) return name + ": the first tier must start at distance 0";
        // Distances must rise strictly, so two tiers cannot share a start.
        if (i > 0 && !(tier.fromDistance > tiers[i - 1].fromDistance))
            return name + ": fromDistance must be greater than the tier before's";
        if (tier.visibilityInterval < 1 || tier.visibilityInterval > 60)
            return name + ": visibilityInterval must be 1..60 frames";
        if (tier.stepInterval < 1 || tier.stepInterval > 2) return name + ": stepInterval must be 1 or 2 frames";
        if (tier.stepInterval > 1 && tier.avoidance != CrowdAvoidance::None)
            return name + ": stepInterval 2 needs avoidance none";
    }
    return {};
}

} // namespace engine
