#pragma once
// The owner of the world areas. Only the search the catalogue calls and the start-up call of the game
// root are declared here; the world work completes this manager (and its search, which finds nothing
// until then).
#include "foundation/CollectableType.h"
#include "foundation/Singleton.h"

class ResourceProvider;

class EnvironmentManager : public Singleton<EnvironmentManager> {
public:
    /// A living node of the type in the ring of areas `neighbourOffset` away from the squad's area.
    virtual ResourceProvider* FindResourceProviderInNeighboursFromIndex(int /*neighbourOffset*/,
                                                                      CollectableType /*collectableType*/) {
        return nullptr;
    }
    /// Start-up: registers and initialises every world area, the hex grid and the navigation-mesh builder.
    virtual void Initialize() { initialized = true; }

    bool initialized = false;
};
