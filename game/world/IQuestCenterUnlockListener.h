#pragma once
// Told when the quest centre is built; the quest chain implements it and unlocks the quests button.

class IQuestCenterUnlockListener {
public:
    virtual ~IQuestCenterUnlockListener() = default;
    virtual void OnQuestCenterUnlocked() = 0;
};
