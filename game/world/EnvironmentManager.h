#pragma once
// The owner of the world areas, the hex grid and the navigation-mesh builder. Only the start-up call the game
// root makes is declared here; the world's own work completes it.
#include "foundation/Singleton.h"

class EnvironmentManager : public Singleton<EnvironmentManager> {
public:
    /// Start-up: registers and initialises every world area, the hex grid and the navigation-mesh builder.
    virtual void Initialize() { initialized = true; }

    bool initialized = false;
};
