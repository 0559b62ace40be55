/*
 * Saves a cost's neededResources and hands a list back through SetNeededResourcesAndInitialize,
 * both after a load and for a new game.
 */
#include "world/save/UnlockByResourcePDB.h"

std::string UnlockByResourcePDB::SaveAndGetSerializedData() {
    PDUnlockByResource record;
    if (UnlockByResource* cost = component.Get()) record.resources = cost->neededResources;
    return ToSerializedData(record);
}

void UnlockByResourcePDB::LoadFromData(PDUnlockByResource& record) {
    {
        // The inner block ends the check's lifetime before the cost takes the resources.
        SavedValueCheck check("Save record of " + Describe());
        CheckSavedResources(check, record.resources, "resources");
    }
    if (UnlockByResource* cost = component.Get()) cost->SetNeededResourcesAndInitialize(record.resources);
}

void UnlockByResourcePDB::SetDefault() {
    if (UnlockByResource* cost = component.Get()) cost->SetNeededResourcesAndInitialize(cost->neededResources);
}
