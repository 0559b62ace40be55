#pragma once
// The enemy registry. Only what its save adapter uses is declared here; the registry's own work completes it.
#include <vector>

#include "combat/EnemyTypeData.h"
#include "foundation/Singleton.h"

class EnemyManager : public Singleton<EnemyManager> {
public:
    /// Every enemy kind, sorted ascending by type.
    std::vector<EnemyTypeData> enemyDatas;

    /// The record of a kind, or null when the registry does not know it.
    EnemyTypeData* GetEnemyTypeData(EEnemyType type) {
        for (EnemyTypeData& data : enemyDatas)
            if (data.type == type) return &data;
        return nullptr;
    }
};
