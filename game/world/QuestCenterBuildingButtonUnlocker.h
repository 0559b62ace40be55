#pragma once
// Bound to the quest centre's completion: tells the quest chain that the centre exists.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "world/IQuestCenterUnlockListener.h"

class QuestCenterBuildingButtonUnlocker : public engine::Component {
public:
    /// The quest chain (a component implementing IQuestCenterUnlockListener); may be none.
    engine::Handle<engine::Component> questManager;

    void UnlockQuestButton() {
        if (auto* listener = dynamic_cast<IQuestCenterUnlockListener*>(questManager.Get())) listener->OnQuestCenterUnlocked();
    }
};
