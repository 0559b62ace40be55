#pragma once
// Save record of one one-time enemy pack.
#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDOneTimeEnemySpawner : PersistentSerializedData {
    bool isEverythingKilled = false;
};
ENGINE_JSON_RECORD(PDOneTimeEnemySpawner, isEverythingKilled)
