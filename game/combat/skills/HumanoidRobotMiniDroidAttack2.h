#pragma once
// The robot hero's mini droids: on the effect a packed droid jumps from his back to its landing point and
// unfolds into a walking bomb (two droids once upgraded). The skill waits for the first droid to come back
// before it cools down again, so a droid still out is never relaunched.
#include "combat/skills/PlacingSkill.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}
class MiniDroidBehaviour;

class HumanoidRobotMiniDroidAttack2 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(HumanoidRobotMiniDroidAttack2)

    engine::Handle<MiniDroidBehaviour> miniDroid;
    engine::Handle<MiniDroidBehaviour> miniDroid2;
    engine::Handle<engine::GameObject> miniDroidBackPackHolder;
    engine::Handle<engine::Transform> miniDroidJumpPoint;
    engine::Handle<engine::Transform> miniDroidJumpPoint2;
    float miniDroidJumpDuration = 0.5f;  ///< [Units: s]
    engine::Handle<engine::GameObject> miniDroidBackPack;
    engine::Handle<engine::GameObject> miniDroidBackPack2;

    void OnSkillUsed() override;
    bool IsMiniDroidAvailable() const { return _isMiniDroidAvailable; }

protected:
    void OnPropsReady() override;
    void OnDisable() override;
    void OnStart() override;
    void Update() override;

private:
    void Launch(engine::Tween& slot, engine::Transform* jumpPoint, engine::GameObject* backPack, MiniDroidBehaviour* droid);
    void Finished(engine::GameObject* backPack, MiniDroidBehaviour* droid, bool first);

    engine::Tween _jump;
    engine::Tween _jump2;
    bool _isMiniDroidAvailable = true;
};
