#pragma once
// The save adapter of a world cost: it sits in its payables' data set and works on the cost it is linked
// to (the cost itself stays with its prop in the area).
#include "engine/core/Handle.h"
#include "world/save/UnlockByResourcePDB.h"

class UnlockByResourceSaveLink : public UnlockByResourcePDB {
public:
    engine::Handle<UnlockByResource> cost;

    void Initialize() override;
};
