#pragma once
// Links a building to the menu it opens: the quest centre to the daily/weekly quests, the training ground and
// the pub to their menus. The building's open button becomes one of the menu's open buttons.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/menus/MenuBehaviour.h"

class BuildingMenuAttach : public engine::Component {
public:
    /// The menu this building opens (none for other building types, or while that menu is not built).
    MenuBehaviour* AttachedMenu() const { return _attachedMenu.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Handle<MenuBehaviour> _attachedMenu;
};
