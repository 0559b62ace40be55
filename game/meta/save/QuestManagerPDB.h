#pragma once
// Saves the progress of every quest of the main chain.
#include <string>

#include "meta/QuestManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "meta/save/PDQuestManager.h"

class QuestManagerPDB : public PersistentDataBehaviour<PDQuestManager, QuestManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDQuestManager& record) override;
    void SetDefault() override;
};
