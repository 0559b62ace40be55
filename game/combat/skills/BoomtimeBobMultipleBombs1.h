#pragma once
// Boomtime Bob's bombs: two bombs side by side around the target (0.5 to each side), four when upgraded.
#include <vector>

#include "combat/skills/ProjectileSkill.h"

namespace engine {
class ParticleSystem;
}

class BoomtimeBobMultipleBombs1 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(BoomtimeBobMultipleBombs1)

    engine::Handle<engine::ParticleSystem> muzzleSkill;

    /// The sideways offsets (times hero right) of the level's bombs.
    static const std::vector<float>& Offsets(int level);
    void OnSkillUse() override;
};
