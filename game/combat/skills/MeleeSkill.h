#pragma once
// A skill animation whose swings hit through the melee weapon's hit boxes with the skill's damage.
#include "combat/skills/ActiveSkill.h"

namespace engine {
class GameObject;
}
class MeleeWeapon;

class MeleeSkill : public ActiveSkill {
public:
    engine::Handle<MeleeWeapon> weapon;
    bool doWeaponHaveTrail = false;
    /// The trail's object, shown while the skill runs.
    engine::Handle<engine::GameObject> trailRenderer;
    int animationPlayCount = 1;

    void SetWeapon(MeleeWeapon* newWeapon);

    virtual void SkillAnimStarted();
    /// The effect's own part (the base does nothing): the hit window is open by then.
    virtual void OnSkillUsed() {}
    virtual void SkillEnd();
    virtual void ExitCombat();
    void OnSkillUsedAnimation(int hash);
    virtual void SkillEndAnimation(int hash);

protected:
    void OnEnable() override;
    void OnDisable() override { UnbindEvents(); }
    void Update() override;
    void StartFromQueue() override { SkillAnimStarted(); }
    void ShowTrail(bool shown);

    int _animLeft = 0;
};

/// A melee skill whose own swings its work adds later.
class NamedMeleeSkill : public MeleeSkill {
public:
    explicit NamedMeleeSkill(const char* typeName) : _typeName(typeName) {}
    const char* TypeName() const override { return _typeName; }

private:
    const char* _typeName;
};
