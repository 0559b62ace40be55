#pragma once
// Builds the game scene's interface (UiRoot): the canvas, the HUD root, the menu layer, the UI event
// system with its finger feed, and the foundation's own menus (dialog box, game over, settings) with the
// level HUD. Other subsystems add their menus afterwards with their own builder functions, e.g.
// UnlockScreen::Build(ui).
#include <cstdint>

#include "engine/core/GameObject.h"
#include "foundation/menus/MenuContent.h"

class GameManager;
class MenuManager;
class UiRoot;

class UiScene {
public:
    /// The interface around `menuManager`, with the menus of content/menus.json. `game` (may be null)
    /// gets the UI event system, which it switches with the gameplay state.
    static UiRoot& Build(MenuManager& menuManager, GameManager* game);
    static UiRoot& Build(MenuManager& menuManager, GameManager* game, const MenuContent& content);
};
