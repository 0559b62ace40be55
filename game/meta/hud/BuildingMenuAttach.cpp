#include "meta/hud/BuildingMenuAttach.h"

#include "engine/core/GameObject.h"
#include "foundation/MenuManager.h"
#include "meta/DailyWeeklyQuestsManager.h"
#include "world/Building.h"

void BuildingMenuAttach::OnCreate() {
    Building* building = GetComponent<Building>();
    if (building == nullptr) return;
    MenuBehaviour* menu = nullptr;
    MenuManager* menus = MenuManager::Instance();
    switch (building->buildingType) {
    case BuildingType::QuestCenter:
        if (DailyWeeklyQuestsManager* quests = DailyWeeklyQuestsManager::Instance()) menu = quests->menu.Get();
        break;
    case BuildingType::TrainingGround:
        if (menus != nullptr) menu = menus->trainingGroundMenu.Get();
        break;
    case BuildingType::CharacterRecruitmentPub:
        if (menus != nullptr) menu = menus->characterRecruitmentMenu.Get();
        break;
    default: break;
    }
    _attachedMenu.Reset(menu);
    if (menu != nullptr && building->openButton.Get() != nullptr) menu->AddOpenButton(*building->openButton);
}
