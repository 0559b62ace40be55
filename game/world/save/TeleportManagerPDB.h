/*
 * Ties the teleport manager to its save record; loading restores a portal only when the record has
 * one set.
 */
#pragma once
// Saves the field town portal.
#include <string>

#include "world/TeleportManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "world/save/PDTeleportManager.h"

class TeleportManagerPDB : public PersistentDataBehaviour<PDTeleportManager, TeleportManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDTeleportManager& record) override;
    void SetDefault() override;
};
