/*
 * Copies the teleport manager's portal into the save record and puts it back through SetTownPortal
 * on load.
 */
#include "world/save/TeleportManagerPDB.h"

std::string TeleportManagerPDB::SaveAndGetSerializedData() {
    PDTeleportManager record;
    if (TeleportManager* teleport = component.Get()) record.portalData = teleport->portalData;
    return ToSerializedData(record);
}

void TeleportManagerPDB::LoadFromData(PDTeleportManager& record) {
    TeleportManager* teleport = component.Get();
    // The portal may be absent, or present with isSet false; neither is restored.
    if (teleport != nullptr && record.portalData && record.portalData->isSet)
        teleport->SetTownPortal(record.portalData->setPosition);
}

void TeleportManagerPDB::SetDefault() {}
