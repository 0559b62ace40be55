#pragma once
// A pack that never refills and is done for good once all its enemies are dead. Only what its save adapter
// uses is declared here; the pack spawners' own work completes it.
#include "engine/core/Component.h"

class OneTimeEnemySpawner : public engine::Component {
public:
    bool isEveryoneKilled = false;
};
