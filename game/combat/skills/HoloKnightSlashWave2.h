#pragma once
// Holo Knight's slash wave: the sword charges during the skill start and sends one wave at the target; the
// upgrade widens the wave.
#include "combat/skills/ProjectileSkill.h"

namespace engine {
class ParticleSystem;
}

class HoloKnightSlashWave2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(HoloKnightSlashWave2)

    engine::Handle<engine::GameObject> trailRenderer;
    /// [Units: m] the upgraded wave's collision radius.
    float waveIncreaseValue = 1.0f;
    engine::Handle<engine::ParticleSystem> skillCharge;

    void SkillAnimStart() override;
    void OnSkillUse() override;
    void SkillEnd() override;
};
