#pragma once
// Builds the root objects of the game scene: the game root with its settings, the save store, the network
// clock, the managers the start-up calls, and the persistent-data manager with its data sets.
//
// The data-set keys and adapter ids below are the save format: never renumber them.
#include <cstdint>

#include "GameConfig.h"

class GameSceneRoot {
public:
    static constexpr const char* ManagersDataSet = "Managers";
    // Adapter ids in the "Managers" data set.
    static constexpr std::int32_t ResourceManagerId = 1;
    static constexpr std::int32_t CharactersManagerId = 2;
    static constexpr std::int32_t CharacterRecruitmentMenuId = 3;
    static constexpr std::int32_t CollectableStorageId = 4;
    static constexpr std::int32_t DailyGiftsId = 5;
    static constexpr std::int32_t DailyWeeklyQuestManagerId = 6;
    static constexpr std::int32_t EnemyManagerId = 7;
    static constexpr std::int32_t MenuManagerId = 8;
    static constexpr std::int32_t QuestManagerId = 9;
    static constexpr std::int32_t TeleportManagerId = 10;
    /// Cards of the pub's recruitment screen.
    static constexpr int PubCardCount = 3;

    /// Builds with the configuration of content/config/game.json.
    static void Build();
    static void Build(const GameConfig& config);
};
