#pragma once
// The daily and weekly quests. Only what their save adapter uses is declared here; their own work completes it.
#include "engine/core/Handle.h"
#include "foundation/Singleton.h"
#include "foundation/menus/MenuBehaviour.h"
#include "meta/save/PDDailyWeeklyQuestManager.h"
#include "meta/DailyWeeklyQuestSet.h"

class DailyWeeklyQuestsManager : public Singleton<DailyWeeklyQuestsManager> {
public:
    DailyWeeklyQuestSet dailyQuests;
    DailyWeeklyQuestSet weeklyQuests;
    bool isUnlocked = false;
    /// The daily/weekly quest menu (opened from the quest centre; may be none until the menu is built).
    engine::Handle<MenuBehaviour> menu;

    /// Start-up: the stored record, or none for a new game.
    virtual void Initialize(const PDDailyWeeklyQuestManager* saveData) {
        if (saveData == nullptr) return;
        dailyQuests.Load(saveData->dailyQuestsData);
        weeklyQuests.Load(saveData->weeklyQuestsData);
        isUnlocked = saveData->isUnlocked;
    }
};
