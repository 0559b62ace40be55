#pragma once
// What party movement needs from the world it walks in: where the squad starts, the navigation around it and
// whether a rebuild is still running. PartyWorld answers from the world's areas when the scene has them and
// from the flat test ground otherwise; tests answer with their own.
#include "engine/math/Vector3.h"

class IPartyWorld {
public:
    virtual ~IPartyWorld() = default;

    /// The first-run start point (`onBoarding`) or the first town's leader spawn point.
    virtual engine::Vector3 StartPoint(bool onBoarding) = 0;
    /// Builds the navigation around the start point (done when this returns).
    virtual void SetupNavigation(engine::Vector3 midPoint) = 0;
    /// After a teleport moved the mid point: rebuilds around it at once where the area changed.
    virtual void ForceSetUpNewAreas() = 0;
    /// A rebuild is still running.
    virtual bool IsNavigationBusy() const = 0;
    /// A saved game (first-run sequence finished) starts in the first town.
    virtual void EnterFirstTown() = 0;
};
