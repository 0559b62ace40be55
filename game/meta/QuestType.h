#pragma once
// The kinds of main quest (stored as int in content and saves, so the values never change).
#include <cstdint>

enum class QuestType : std::int32_t {
    UnlockProp = 0,
    CollectResources = 1,
    KillEnemies = 2,
    KillAllEnemiesOnSpawner = 3,
    UpgradeTeamInAcademy = 4,
    UpgradeTeamToLevel = 5,
};

inline constexpr int QuestTypeCount = 6;
