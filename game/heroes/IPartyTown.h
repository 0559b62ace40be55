#pragma once
// A town as party movement sees it: the spots where the heroes other than the leader stand. The town work's
// Town implements it and its TownManager hands it to CharactersMovementManager::OnToggledTownState.
#include "engine/math/Vector3.h"

class IPartyTown {
public:
    virtual ~IPartyTown() = default;
    virtual int IdleSpotCount() const = 0;
    /// World position of idle spot k (0 <= k < IdleSpotCount()).
    virtual engine::Vector3 IdleSpot(int k) const = 0;
};
