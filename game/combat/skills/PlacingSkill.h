#pragma once
// The protocol of the active skills that place objects (turrets, clones, fields, pots and the rest): they carry
// the readiness and queue logic themselves, play their animation and end with it. What each one places is the
// work of its own class; until then a named placing skill plays its animation and cooldown only.
#include "combat/skills/ActiveSkill.h"

class PlacingSkill : public ActiveSkill {
public:
    engine::Handle<Weapon> weapon;

    void SetWeapon(Weapon* newWeapon);
    virtual void SkillAnimStarted();
    /// The effect (the base places nothing).
    virtual void OnSkillUsed() {}
    virtual void SkillEnd();
    virtual void ExitCombat();

protected:
    void OnEnable() override { SetWeapon(weapon.Get()); }
    void OnDisable() override { UnbindEvents(); }
    void Update() override { RunReadinessTest(weapon.Get(), true); }
    void StartFromQueue() override { SkillAnimStarted(); }
};

class NamedPlacingSkill : public PlacingSkill {
public:
    explicit NamedPlacingSkill(const char* typeName) : _typeName(typeName) {}
    const char* TypeName() const override { return _typeName; }

private:
    const char* _typeName;
};
