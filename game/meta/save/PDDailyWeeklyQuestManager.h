/*
 * Holds both quest sets and the unlock flag in one record, so they are saved and loaded together.
 */
#pragma once
// Save record of the daily and weekly quests.
#include "meta/DailyWeeklyQuestSet.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDDailyWeeklyQuestManager : PersistentSerializedData {
    DailyWeeklyQuestSet::SaveData dailyQuestsData;
    DailyWeeklyQuestSet::SaveData weeklyQuestsData;
    bool isUnlocked = false;
};
// A field added to the struct must be listed here too, or the JSON side does not know it.
ENGINE_JSON_RECORD(PDDailyWeeklyQuestManager, dailyQuestsData, weeklyQuestsData, isUnlocked)
