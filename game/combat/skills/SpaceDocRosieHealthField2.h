#pragma once
// Rosie's health field: at the start the field switches on at her feet (healing from then on), the effect
// leaves it on the ground where she stands, and the end lights it up for its duration; then it goes back to
// her. Without animation events the skill completes its own use after 1 s. Each use's switch-off belongs to
// that use: a new use cancels the last one's.
#include "combat/skills/PlacingSkill.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}
class HealthField;

class SpaceDocRosieHealthField2 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(SpaceDocRosieHealthField2)
    /// [Units: s] after the start, the use completes itself when its animation raised no events.
    static constexpr float FallbackDelay = 1.0f;

    engine::Handle<HealthField> healthField;
    float fieldActiveDuration = 6.0f;  ///< [Units: s]
    float interval = 1.0f;             ///< [Units: s] between heals
    float upgradeMultiplier = 1.5f;

    void Upgrade() override;
    void SkillAnimStarted() override;
    void OnSkillUsed() override;
    void SkillEnd() override;
    void ExitCombat() override;

protected:
    void OnPropsReady() override;
    void OnDestroy() override;

private:
    void PutFieldBack();

    engine::Handle<engine::Transform> _restingParent;
    engine::Vector3 _restingPosition;
    engine::Quaternion _restingRotation = engine::Quaternion::Identity();
    bool _dropped = false;
    bool _restingTaken = false;
    engine::Tween _fallback;
    engine::Tween _switchOff;
};
