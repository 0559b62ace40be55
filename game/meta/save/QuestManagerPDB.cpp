/*
 * Gathers the progress of all main quests into a record keyed by quest id, and passes a checked
 * record back to the manager.
 */
#include "meta/save/QuestManagerPDB.h"

#include "foundation/save/SavedValueCheck.h"

std::string QuestManagerPDB::SaveAndGetSerializedData() {
    PDQuestManager record;
    // Keyed by id and not by position, so saved progress does not depend on the order of the quest
    // list.
    if (QuestManager* quests = component.Get())
        for (const QuestData& quest : quests->quests) record.questProgresses.Set(quest.questId, quest.progressData);
    return ToSerializedData(record);
}

void QuestManagerPDB::LoadFromData(PDQuestManager& record) {
    SavedValueCheck check("Save record of " + Describe());
    // Each progress is checked against a minimum of 0 before the manager receives the dictionary
    // below.
    for (auto& [questId, progress] : record.questProgresses)
        check.AtLeast(progress.progress, 0, "questProgresses[" + std::to_string(questId) + "].progress");
    if (QuestManager* quests = component.Get()) quests->Initialize(record.questProgresses);
}

void QuestManagerPDB::SetDefault() {
    if (QuestManager* quests = component.Get()) quests->InitializeDefault();
}
