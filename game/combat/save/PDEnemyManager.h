#pragma once
// Save record of the enemy registry: the kill count of every kind.
#include "combat/EnemyTypeData.h"
#include "foundation/SerializedDictionary.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDEnemyManager : PersistentSerializedData {
    SerializedDictionary<EEnemyType, EnemyTypeData::SavedData> enemyTypeSaveDatas;
};
ENGINE_JSON_RECORD(PDEnemyManager, enemyTypeSaveDatas)
