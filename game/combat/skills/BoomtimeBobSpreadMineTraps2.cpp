/*
 * Picks a fixed pattern by level and fires one projectile to each of its points, without asking
 * for a target.
 */
#include "combat/skills/BoomtimeBobSpreadMineTraps2.h"

#include "engine/core/Transform.h"

const std::vector<engine::Vector3>& BoomtimeBobSpreadMineTraps2::MinePoints(int level) {
    // Rows run away from the hero: 2, 3 and 1 mines at 5, 6.5 and 8 ahead. The upgrade has rows of
    // 2, 3, 3 and 2, the last at 9.5.
    static const std::vector<engine::Vector3> normal{{-1, 0, 5},   {1, 0, 5},   {-1.5f, 0, 6.5f},
                                                     {0, 0, 6.5f}, {1.5f, 0, 6.5f}, {0, 0, 8}};
    static const std::vector<engine::Vector3> upgrade{{-1, 0, 5},       {1, 0, 5},    {-1.5f, 0, 6.5f}, {0, 0, 6.5f},
                                                      {1.5f, 0, 6.5f},  {-1.5f, 0, 8}, {0, 0, 8},       {1.5f, 0, 8},
                                                      {-1, 0, 9.5f},    {1, 0, 9.5f}};
    return level >= 2 ? upgrade : normal;
}

void BoomtimeBobSpreadMineTraps2::OnSkillUse() {
    const engine::Transform& self = GetTransform();
    for (const engine::Vector3& point : MinePoints(skillLevel))
        FireStandard(SpawnPosition(), FacingHeroForward(), self.TransformPoint(point));
}
