#pragma once
// The welder's turrets: at the start the turrets go into the backpack (any still out are packed first), the
// animation's first effect puts them in the hand and its second throws them (both once upgraded, the second
// to the left). Each turret shoots on its own for its duration and packs itself away when done.
#include "combat/skills/PlacingSkill.h"

namespace engine {
class GameObject;
class Transform;
}
class WelderTurret;

class WelderSamTurretMaker1 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(WelderSamTurretMaker1)
    enum class SkillState { Waiting = 0, HoldingBagPack = 1, BackpackThrown = 2 };

    engine::Handle<engine::Transform> rightHandTransform;
    engine::Handle<engine::Transform> bagTransform;
    engine::Handle<WelderTurret> welderTurret;
    engine::Handle<WelderTurret> welderTurret2;
    engine::Handle<engine::GameObject> weaponVisual;
    float turretDuration = 5.0f;   ///< [Units: s]
    float projectileSpeed = 7.0f;  ///< [Units: m/s]

    void SkillAnimStarted() override;
    void OnSkillUsed() override;
    void SkillEnd() override;
    void ExitCombat() override;
    SkillState State() const { return _state; }

protected:
    void OnPropsReady() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Pack(WelderTurret* turret);

    SkillState _state = SkillState::Waiting;
};
