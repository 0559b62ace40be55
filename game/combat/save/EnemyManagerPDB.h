#pragma once
// Saves the kill count of every enemy kind.
#include <string>

#include "combat/EnemyManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "combat/save/PDEnemyManager.h"

class EnemyManagerPDB : public PersistentDataBehaviour<PDEnemyManager, EnemyManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDEnemyManager& record) override;
    void SetDefault() override;
};
