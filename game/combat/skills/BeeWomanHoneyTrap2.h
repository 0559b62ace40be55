#pragma once
// The bee hero's honey trap: the pot appears in her hand at the start, flies at the target on the effect and
// bursts into a sticky pool (a wider one once upgraded). Leaving combat with the pot in hand hides it.
#include "combat/skills/PlacingSkill.h"

namespace engine {
class Transform;
}
class HoneyPot;

class BeeWomanHoneyTrap2 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(BeeWomanHoneyTrap2)

    engine::Handle<engine::Transform> projectileSpawnPoint;
    engine::Handle<HoneyPot> honeyPot;
    float upgradeAreaIncreaseRation = 1.5f;

    void SkillAnimStarted() override;
    void OnSkillUsed() override;
    void ExitCombat() override;
};
