#pragma once
// Saves what is still to be paid of one cost; a new game starts from the full cost.
#include <string>

#include "world/UnlockByResource.h"
#include "foundation/PersistentDataBehaviour.h"
#include "world/save/PDUnlockByResource.h"

class UnlockByResourcePDB : public PersistentDataBehaviour<PDUnlockByResource, UnlockByResource> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDUnlockByResource& record) override;
    void SetDefault() override;
};
