#pragma once
// Leo's energy shield: on the effect the shield grows around him in 0.2 s and blocks every hit for its
// duration (longer once upgraded), then shrinks and switches off. The shield starts off: the hero takes
// damage normally until his first use.
#include "combat/skills/PlacingSkill.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

class LeoStarwalkerEnergyShield1 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(LeoStarwalkerEnergyShield1)
    /// [Units: s] the grow and the shrink.
    static constexpr float ScaleDuration = 0.2f;

    float fieldActiveDuration = 4.0f;  ///< [Units: s]
    engine::Handle<engine::Transform> energyShield;
    float upgradedActiveDuration = 6.0f;  ///< [Units: s]

    void OnSkillUsed() override;
    void SkillEnd() override;
    bool IsShieldUp() const;

protected:
    void OnPropsReady() override;
    void OnDestroy() override;

private:
    engine::Tween _shrinkCall;
    engine::Tween _scale;
    bool _shieldChecked = false;
};
