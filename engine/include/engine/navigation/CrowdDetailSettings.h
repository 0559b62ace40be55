#pragma once
// How much steering work the crowd spends on each agent by its distance on the ground from a focus point
// (the game puts it on the squad). Agents near the focus, where the player looks, steer at full quality;
// farther ones, idle or strolling where nobody watches them closely, steer more cheaply. With no tiers, or
// no focus, every agent gets full quality.
#include <string>
#include <vector>

namespace engine {

/// How an agent on its way steers round the others and the walls about it.
enum class CrowdAvoidance {
    Full,   ///< the crowd's full sampling pattern
    Light,  ///< a pattern of under half the samples
    None,   ///< heads straight along its path; it still keeps apart from and collides with the others, and
            ///< skips looking up the walls about it, which only avoidance reads
};

struct CrowdDetailTier {
    /// The tier holds the agents at least this far from the focus (up to the next tier's distance).
    /// [Units: m] [Limit: >= 0]
    float fromDistance = 0.0f;
    CrowdAvoidance avoidance = CrowdAvoidance::Full;
    /// An agent on its way checks whether it can see past its next corner (and cut it) once in this many
    /// frames. [Units: frames] [Limit: 1..60]
    int visibilityInterval = 1;
    /// The crowd moves an agent here once in this many frames, by the time of all of them, half the agents
    /// on each frame; in between its object carries on along its velocity. Only in a tier without
    /// avoidance (whose agents steer by their path alone). [Units: frames] [Limit: 1..2]
    int stepInterval = 1;
};

struct CrowdDetailSettings {
    /// By rising fromDistance, the first from 0.
    std::vector<CrowdDetailTier> tiers;

    /// Empty when the settings can be used, else what is wrong.
    std::string Validate() const;
};

} // namespace engine
