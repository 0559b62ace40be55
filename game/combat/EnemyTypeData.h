#pragma once
// The record of one enemy kind. Only its saved part is declared here; the enemy registry's own work completes
// it (pool, icon, subtypes).
#include <cstdint>
#include <string>

#include "combat/EEnemyType.h"
#include "engine/json/JsonSerializer.h"

class EnemyTypeData {
public:
    /// The kind's saved part.
    struct SavedData {
        std::int32_t killCount = 0;
    };

    EEnemyType type = EEnemyType::Droid;
    std::string name;
    SavedData savedData;
};
ENGINE_JSON_RECORD(EnemyTypeData::SavedData, killCount)
