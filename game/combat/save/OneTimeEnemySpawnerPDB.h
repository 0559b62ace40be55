#pragma once
// Saves whether a one-time pack has been cleared for good.
#include <string>

#include "combat/OneTimeEnemySpawner.h"
#include "foundation/PersistentDataBehaviour.h"
#include "combat/save/PDOneTimeEnemySpawner.h"

class OneTimeEnemySpawnerPDB : public PersistentDataBehaviour<PDOneTimeEnemySpawner, OneTimeEnemySpawner> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDOneTimeEnemySpawner& record) override;
    void SetDefault() override;
};
