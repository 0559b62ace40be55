#pragma once
// The record of one enemy kind: its pool of units, the kinds counted as this kind by the nearest-pack search,
// its name and icon (shown by quests) and its saved kill count.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "combat/EEnemyType.h"
#include "engine/json/JsonRecord.h"
#include "foundation/Pool.h"

class Enemy;

class EnemyTypeData {
public:
    /// The kind's saved part.
    struct SavedData {
        std::int32_t killCount = 0;
    };

    EEnemyType type = EEnemyType::Droid;
    std::vector<EEnemyType> subtypes;
    std::string name;
    Pool<Enemy> pool;
    std::string icon;
    SavedData savedData;

    EnemyTypeData() = default;
    EnemyTypeData(EEnemyType type_, std::string name_, SavedData savedData_)
        : type(type_), name(std::move(name_)), savedData(savedData_) {}

    /// Records order ascending by type.
    bool operator<(const EnemyTypeData& other) const { return type < other.type; }
};
ENGINE_JSON_RECORD(EnemyTypeData::SavedData, killCount)
