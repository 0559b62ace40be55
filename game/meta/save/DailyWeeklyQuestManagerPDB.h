#pragma once
// Saves both daily and weekly quest sets and whether the feature is unlocked.
#include <string>

#include "meta/DailyWeeklyQuestsManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "meta/save/PDDailyWeeklyQuestManager.h"

class DailyWeeklyQuestManagerPDB : public PersistentDataBehaviour<PDDailyWeeklyQuestManager, DailyWeeklyQuestsManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDDailyWeeklyQuestManager& record) override;
    void SetDefault() override;
};
