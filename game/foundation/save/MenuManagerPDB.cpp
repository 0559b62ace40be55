/*
 * Carries the unlocked flags between the menu stack and its save record; without a menu component,
 * saving writes a default record and loading does nothing.
 */
#include "foundation/save/MenuManagerPDB.h"

std::string MenuManagerPDB::SaveAndGetSerializedData() {
    PDMenuManager record;
    if (MenuManager* menus = component.Get()) record = menus->SaveRecord();
    return ToSerializedData(record);
}

void MenuManagerPDB::LoadFromData(PDMenuManager& record) {
    if (MenuManager* menus = component.Get()) menus->Initialize(&record);
}

void MenuManagerPDB::SetDefault() {
    if (MenuManager* menus = component.Get()) menus->Initialize(nullptr);
}
