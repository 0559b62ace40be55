#include "foundation/save/MenuManagerPDB.h"

std::string MenuManagerPDB::SaveAndGetSerializedData() {
    PDMenuManager record;
    if (MenuManager* menus = component.Get()) {
        record.heroSelectButtonUnlocked = menus->heroSelectButton.isUnlocked;
        record.heroManagementButtonUnlocked = menus->heroManagementButton.isUnlocked;
        record.dailyWeeklyButtonUnlocked = menus->dailyWeeklyButton.isUnlocked;
        record.mapButtonUnlocked = menus->mapButton.isUnlocked;
        record.shopButtonUnlocked = menus->shopButton.isUnlocked;
    }
    return ToSerializedData(record);
}

void MenuManagerPDB::LoadFromData(PDMenuManager& record) {
    if (MenuManager* menus = component.Get()) menus->Initialize(&record);
}

void MenuManagerPDB::SetDefault() {
    if (MenuManager* menus = component.Get()) menus->Initialize(nullptr);
}
