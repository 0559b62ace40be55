/*
 * Ties the wallet to its record type; loading takes the record by reference because the check
 * corrects it in place before the wallet reads it.
 */
#pragma once
// Saves the wallet.
#include <string>

#include "foundation/ResourceManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "foundation/save/PDResourceManager.h"

class ResourceManagerPDB : public PersistentDataBehaviour<PDResourceManager, ResourceManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDResourceManager& record) override;
    void SetDefault() override;
};
