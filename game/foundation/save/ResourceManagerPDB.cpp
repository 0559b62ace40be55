/*
 * Moves the wallet's amounts to and from the save record, and repairs a loaded record before the
 * wallet reads it.
 */
#include "foundation/save/ResourceManagerPDB.h"

std::string ResourceManagerPDB::SaveAndGetSerializedData() {
    PDResourceManager record;
    if (ResourceManager* wallet = component.Get()) record.currentResources = wallet->GetCurrentResourceData();
    return ToSerializedData(record);
}

void ResourceManagerPDB::LoadFromData(PDResourceManager& record) {
    {
        // The inner scope ends the check early, so damage is reported before the wallet takes the
        // amounts.
        SavedValueCheck check("Save record of " + Describe());
        CheckSavedResources(check, record.currentResources, "currentResources");
    }
    if (ResourceManager* wallet = component.Get()) wallet->LoadCurrentResources(&record.currentResources);
}

void ResourceManagerPDB::SetDefault() {
    if (ResourceManager* wallet = component.Get()) wallet->LoadCurrentResources(nullptr);
}
