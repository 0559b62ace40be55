/*
 * Moves the daily and weekly quest sets and the unlock flag between their manager and one save
 * record. Loaded numbers pass a range check before the manager sees them.
 */
#include "meta/save/DailyWeeklyQuestManagerPDB.h"

#include "foundation/save/SavedValueCheck.h"

namespace {
// The name is the set's field in the record, so each value is checked under its full path, such as
// "dailyQuestsData.questData[7].currentStep".
void CheckSet(SavedValueCheck& check, DailyWeeklyQuestSet::SaveData& set, const std::string& name) {
    check.AtLeast(set.currentCurrency, 0, name + ".currentCurrency");
    for (auto& [questId, saved] : set.questData)
        check.AtLeast(saved.currentStep, 0, name + ".questData[" + std::to_string(questId) + "].currentStep");
}
} // namespace

std::string DailyWeeklyQuestManagerPDB::SaveAndGetSerializedData() {
    PDDailyWeeklyQuestManager record;
    if (DailyWeeklyQuestsManager* quests = component.Get()) {
        record.dailyQuestsData = quests->dailyQuests.GetSaveData();
        record.weeklyQuestsData = quests->weeklyQuests.GetSaveData();
        record.isUnlocked = quests->isUnlocked;
    }
    return ToSerializedData(record);
}

void DailyWeeklyQuestManagerPDB::LoadFromData(PDDailyWeeklyQuestManager& record) {
    SavedValueCheck check("Save record of " + Describe());
    // Both sets are checked before Initialize, which takes the same record; the checks run even
    // when the manager is gone.
    CheckSet(check, record.dailyQuestsData, "dailyQuestsData");
    CheckSet(check, record.weeklyQuestsData, "weeklyQuestsData");
    if (DailyWeeklyQuestsManager* quests = component.Get()) quests->Initialize(&record);
}

void DailyWeeklyQuestManagerPDB::SetDefault() {
    // A null record stands for a start without saved data.
    if (DailyWeeklyQuestsManager* quests = component.Get()) quests->Initialize(nullptr);
}
