#pragma once
// Space Doc Rosie's needle: heals the most hurt other living party hero with a healing projectile. With nobody
// to heal (a party of one, everyone unhurt or dead) the use is skipped and the cooldown starts over.
#include "combat/skills/ProjectileSkill.h"
#include "engine/tween/Tween.h"

class SpaceDocRosieNeedleAttack1 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(SpaceDocRosieNeedleAttack1)
    /// A hero within this much of its maximum health counts as unhurt.
    static constexpr float UnhurtMargin = 0.1f;

    engine::Handle<engine::GameObject> visualToShow;
    /// [Units: s] the cooldown once upgraded.
    float upgradedFrequency = 4.0f;

    void Upgrade() override;
    /// The most hurt living party hero other than the healer, or null.
    Character* LowestHealthCharacter() const;
    Character* ChosenAlly() const { return _currentLowestHealthCharacter.Get(); }

    void SkillAnimStart() override;
    void OnSkillUse() override;
    void SkillEnd() override;
    void ExitCombat() override;

protected:
    void Update() override { RunReadinessTest(weapon.Get(), true); }
    bool PrepareToQueue() override;

private:
    void ResumeHero();

    engine::Tween _showNeedle;
    engine::Handle<Character> _currentLowestHealthCharacter;
};
