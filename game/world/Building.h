#pragma once
// A prop with a player-level gate. Below its required level it shows its locked look; from that level the
// pay board's look; once paid its built look. The moment it is paid it puffs and opens its menu (when it
// has one).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "world/BuildingType.h"
#include "world/UnlockableProp.h"

class MenuBehaviour;
class PlayerLevelManager;

class Building : public UnlockableProp {
public:
    BuildingType buildingType = BuildingType::LockedAreaFan;
    /// Opens the building's menu once built (wired by the menu attachment; may be none).
    engine::Handle<engine::ui::Button> openButton;
    /// The shown player level from which it can be bought.
    int requiredLevel = 1;
    engine::Handle<engine::ui::Text> requiredLevelText;
    std::vector<engine::Handle<engine::GameObject>> activateOnLevelLocked;
    std::vector<engine::Handle<engine::GameObject>> activateOnLevelUnlocked;
    std::vector<engine::Handle<engine::GameObject>> activateOnAllResourcesReceived;
    /// The menu the building's menu attachment opens (may be none).
    engine::Handle<MenuBehaviour> attachedMenu;
    /// The level the gate listens to (the scene's when none).
    engine::Handle<PlayerLevelManager> playerLevel;

    /// Bound to the cost's OnInitialized (the flag is not used).
    void Initialize(bool isUnlocked);
    /// Bound to OnReceivedAllResources: the built look.
    virtual void OnAllResourcesReceived();
    /// Bound to OnCompletedForFirstTime: the puff and the menu.
    virtual void UnlockedForTheFirstTime();
    void SetLevelUnlocked();
    void SetLevelLocked();
    /// Level-up listener, with the new internal (0-based) level.
    void OnLevelChanged(int newLevel);

    bool IsLevelUnlocked() const { return _isLevelUnlocked; }
    bool IsUnlocked() const;

protected:
    void OnDestroy() override;

private:
    static void SetAll(std::vector<engine::Handle<engine::GameObject>>& objects, bool on);
    void StopListening();

    bool _isLevelUnlocked = false;
    engine::Handle<PlayerLevelManager> _listeningTo;
};
