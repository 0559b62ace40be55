#pragma once
// Teleports and the town portal. Only what the game root and the save adapter call is declared here; the
// teleport work completes it.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "foundation/Singleton.h"
#include "world/TownPortalData.h"

class TeleportManager : public Singleton<TeleportManager> {
public:
    /// The field portal as it stands (saved by TeleportManagerPDB).
    TownPortalData portalData;

    /// Places the field portal at `pos` (also the save adapter at load).
    virtual void SetTownPortal(engine::Vector3 pos) {
        portalData.isSet = true;
        portalData.setPosition = pos;
    }
    /// Takes the squad back to the base town (after a defeat).
    virtual engine::Routine TeleportToBaseCoroutine() {
        ++teleportsToBase;
        co_return;
    }

    int teleportsToBase = 0;
};
