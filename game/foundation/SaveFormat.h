#pragma once
// The save format's one table: the data-set keys and the adapter ids within them. Stored saves carry these
// values, and a data set saves its adapters in the order of its objects, so neither a value nor the order of
// the "Managers" slots below may ever change. The subsystems' scene builders put their owners and adapters on
// the slots the scene composition made from this table.
#include <array>
#include <cstdint>

struct SaveFormat {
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

    /// One owner's object in the "Managers" data set: its adapter id and its object's name.
    struct Slot {
        std::int32_t id;
        const char* objectName;
    };
    /// The "Managers" data set's objects in their saved order.
    static constexpr std::array<Slot, 10> ManagersSlots{{
        {ResourceManagerId, "ResourceManager"},
        {CharactersManagerId, "CharactersManager"},
        {CharacterRecruitmentMenuId, "CharacterRecruitmentMenu"},
        {CollectableStorageId, "CollectableStorageManager"},
        {DailyGiftsId, "DailyGiftsManager"},
        {DailyWeeklyQuestManagerId, "DailyWeeklyQuestsManager"},
        {EnemyManagerId, "EnemyManager"},
        {MenuManagerId, "MenuManager"},
        {QuestManagerId, "QuestManager"},
        {TeleportManagerId, "TeleportManager"},
    }};
};
