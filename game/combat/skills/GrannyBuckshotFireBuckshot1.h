#pragma once
// Granny's buckshot: once upgraded, every spread pellet her shotgun fires knocks its targets back. The
// handler is added once, however often the upgrade is applied.
#include "combat/skills/CharacterSkill.h"
#include "engine/core/Handle.h"

class Projectile;
class RangeWeapon;

class GrannyBuckshotFireBuckshot1 : public CharacterSkill {
public:
    STRANDED_SKILL_TYPE(GrannyBuckshotFireBuckshot1)

    float knockBackRatioOnUpgrade = 1.0f;
    float duration = 0.3f;  ///< [Units: s]
    engine::Handle<RangeWeapon> shotgun;

    void Upgrade() override;

protected:
    void OnDestroy() override;

private:
    void OnFire(Projectile* projectile);

    bool _listening = false;
    bool _warned = false;
};
