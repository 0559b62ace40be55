#pragma once
// Save record of the menu stack: which HUD menu buttons are unlocked.
#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDMenuManager : PersistentSerializedData {
    bool heroSelectButtonUnlocked = false;
    bool heroManagementButtonUnlocked = false;
    bool dailyWeeklyButtonUnlocked = false;
    bool mapButtonUnlocked = false;
    bool shopButtonUnlocked = false;
};
ENGINE_JSON_RECORD(PDMenuManager, heroSelectButtonUnlocked, heroManagementButtonUnlocked, dailyWeeklyButtonUnlocked, mapButtonUnlocked,
                   shopButtonUnlocked)
