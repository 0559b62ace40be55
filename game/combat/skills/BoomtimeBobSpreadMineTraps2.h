#pragma once
// Boomtime Bob's mines: six (ten when upgraded) mines land in a wedge ahead of the hero, wherever the target
// stands. The points are in the hero's own space (x right, z forward).
#include <vector>

#include "combat/skills/ProjectileSkill.h"
#include "engine/math/Vector3.h"

class BoomtimeBobSpreadMineTraps2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(BoomtimeBobSpreadMineTraps2)

    static const std::vector<engine::Vector3>& MinePoints(int level);
    void OnSkillUse() override;
};
