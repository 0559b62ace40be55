/*
 * Picks a building's menu by its type when the component is created and registers the building's
 * open button with that menu. The choice is made once, so the managers and their menu handles must
 * be in place before then.
 */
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
        // This menu hangs on the quests manager, while the other two come from the menu manager.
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
    // Stored before the button is looked up, so AttachedMenu also answers for a building without
    // an open button.
    _attachedMenu.Reset(menu);
    engine::ui::Button* open = building->openButton.Get();
    if (open == nullptr) return;
    if (menu != nullptr) menu->AddOpenButton(*open);
    // A building whose menu is not in the game hides its button rather than offer one that does nothing.
    else open->GetGameObject().SetActive(false);
}
