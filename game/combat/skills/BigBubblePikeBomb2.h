#pragma once
// The bubble hero's toxic bomb: on the effect a bomb flies from his hand to the target and bursts into a gas
// cloud (a wider one once upgraded).
#include "combat/skills/PlacingSkill.h"

namespace engine {
class Transform;
}
class ToxicGasCloud;

class BigBubblePikeBomb2 : public PlacingSkill {
public:
    STRANDED_SKILL_TYPE(BigBubblePikeBomb2)

    float areaIncreaseOnUpgrade = 1.5f;
    engine::Handle<engine::Transform> projectileSpawnPoint;
    engine::Handle<ToxicGasCloud> toxicGasCloud;

    void OnSkillUsed() override;
};
