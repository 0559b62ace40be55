/*
 * Binds the menu stack to its record type, so that the component handle yields the MenuManager
 * which the overrides save, load or reset.
 */
#pragma once
// Saves which HUD menu buttons are unlocked.
#include <string>

#include "foundation/MenuManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "foundation/save/PDMenuManager.h"

class MenuManagerPDB : public PersistentDataBehaviour<PDMenuManager, MenuManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDMenuManager& record) override;
    void SetDefault() override;
};
