#pragma once
// The daily and weekly quests. Only what their save adapter uses is declared here; their own work completes it.
#include "foundation/Singleton.h"
#include "meta/save/PDDailyWeeklyQuestManager.h"
#include "meta/DailyWeeklyQuestSet.h"

class DailyWeeklyQuestsManager : public Singleton<DailyWeeklyQuestsManager> {
public:
    DailyWeeklyQuestSet dailyQuests;
    DailyWeeklyQuestSet weeklyQuests;
    bool isUnlocked = false;

    /// Start-up: the stored record, or none for a new game.
    virtual void Initialize(const PDDailyWeeklyQuestManager* saveData) {
        if (saveData == nullptr) return;
        dailyQuests.Load(saveData->dailyQuestsData);
        weeklyQuests.Load(saveData->weeklyQuestsData);
        isUnlocked = saveData->isUnlocked;
    }
};
