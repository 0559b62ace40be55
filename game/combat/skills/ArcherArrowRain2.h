#pragma once
// Archer's arrow rain: the arrows fly up from the hero, fall into a disc around the target (biased toward its
// rim) and, 0.9 s after the shot, everything in the disc takes the skill's damage. The arrows are visuals.
#include <array>
#include <vector>

#include "combat/skills/ProjectileSkill.h"

namespace engine {
class Collider;
class ParticleSystem;
}

class ArcherArrowRain2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(ArcherArrowRain2)
    static constexpr int HitBufferSize = 7;

    std::vector<engine::Handle<engine::Transform>> arrows;
    engine::Handle<engine::ParticleSystem> arrowAreaParticle;
    float radius = 3.0f;
    float height = 30.0f;
    float upgradedRadius = 4.5f;

    float AreaRadius() const { return skillLevel >= 2 ? upgradedRadius : radius; }
    void OnSkillUse() override;
    /// The landing offset for a random unit-disc point `v` and a rim bias `t` (0.5..1).
    static engine::Vector3 RimBiasedOffset(engine::Vector2 v, float t, float areaRadius);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> _arrowsRoot;
    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
};
