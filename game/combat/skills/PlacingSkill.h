#pragma once
// The protocol of the active skills that place objects (turrets, clones, fields, pots and the rest): they carry
// the readiness and queue logic themselves, play their animation and end with it. What each one places is the
// work of its own class; until then a named placing skill plays its animation and cooldown only.
#include <vector>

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
    void OnDestroy() override;
    /// The props are configured and the skill is on: it hooks into them (each call first drops what an earlier
    /// one hooked). Skills are added to a live hero and configured after, so OnCreate is too early for this.
    virtual void OnPropsReady() {}
    /// The weapon's state machine runs a skill now.
    bool StateIsUsingSkill() const;
    /// The hero's current target's position, when there is a target.
    bool TargetPosition(engine::Vector3& out) const;
    /// A prop that leaves the hero (thrown, dropped, spawned into the world): it is destroyed with the skill
    /// instead of outliving the hero's unit.
    void OwnProp(engine::GameObject& prop);
    /// Destroys each object still there (the list is the caller's: a destroy may take the skill with it).
    static void DestroyAll(const std::vector<engine::Handle<engine::GameObject>>& objects);
    void Update() override { RunReadinessTest(weapon.Get(), true); }
    void StartFromQueue() override { SkillAnimStarted(); }

private:
    std::vector<engine::Handle<engine::GameObject>> _props;
};

class NamedPlacingSkill : public PlacingSkill {
public:
    explicit NamedPlacingSkill(const char* typeName) : _typeName(typeName) {}
    const char* TypeName() const override { return _typeName; }

private:
    const char* _typeName;
};
