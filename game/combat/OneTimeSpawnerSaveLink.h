#pragma once
// The save adapter of a one-time pack that lives in a world area: it sits in the one-time spawners' data set
// and works on the spawner it is linked to (the spawner itself stays under its area).
#include "engine/core/Handle.h"
#include "combat/save/OneTimeEnemySpawnerPDB.h"

class OneTimeSpawnerSaveLink : public OneTimeEnemySpawnerPDB {
public:
    engine::Handle<OneTimeEnemySpawner> spawner;

    void Initialize() override;
};
