#pragma once
// Granny Buckshot's second gun: the skill animation repeats once per shot and the shots alternate between the
// first gun (even shots) and the second (odd shots), which shows for the use.
#include "combat/skills/ProjectileSkill.h"

namespace engine {
class ParticleSystem;
}

class GrannyBuckshotDoubleGun2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(GrannyBuckshotDoubleGun2)

    int baseShotCount = 2;
    int upgradeShotCount = 4;
    engine::Handle<engine::GameObject> secondGunVisual;
    engine::Handle<engine::Transform> secondGunProjectilePoint;
    engine::Handle<engine::ParticleSystem> muzzleFirst;
    engine::Handle<engine::ParticleSystem> muzzleSecond;

    void Unlocked() override;
    void Upgrade() override;
    void SkillAnimStart() override;
    void OnSkillUse() override;
    void SkillEnd() override;
    void ExitCombat() override;
    int ShotCount() const { return _shotCount; }

protected:
    void OnCreate() override;

private:
    void ResetGuns();

    int _shotCount = 0;
};
