#pragma once
// Builds the game's HUD on the interface's HUD root: the health-bar layer under everything, a column of
// resource counters at the top left (each handed to its catalogue entry, so the wallet refreshes it), the
// central warning line, the menu buttons down the right edge (hidden until unlocked) and the screen-edge
// arrows. Report() is the "hud" section of the game report.
#include <array>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MenuManager.h"

class HealthBarLayer;
class ScreenSpaceFollowingArrowsManager;
class UiRoot;
class UnlockableMenuButton;
class WarningManager;

class HudBuilder {
public:
    struct Objects {
        engine::Handle<HealthBarLayer> healthBars;
        engine::Handle<engine::ui::RectTransform> counters;
        engine::Handle<WarningManager> warnings;
        engine::Handle<ScreenSpaceFollowingArrowsManager> arrows;
        std::array<engine::Handle<UnlockableMenuButton>, MenuManager::ButtonCount> menuButtons;
    };

    static Objects Build(UiRoot& ui);

    /// Where the quest panel goes on the HUD: right of the counters, under the level strip.
    static void PlaceQuestPanel(engine::ui::RectTransform& panel);
    /// The quest chain's panel ("QuestPanel" on the HUD root, made by the quests' own builder), placed; null
    /// while the game has none.
    static engine::ui::RectTransform* AdoptQuestPanel(UiRoot& ui);
    /// The rectangle in screen pixels from the bottom left; false when it is not on screen.
    static bool ScreenRect(const engine::ui::RectTransform& rect, engine::Rect& out);
    /// {"counters": [{"type", "amount", "shown", "rect"}], "healthBars": n, "questPanel": {"shown", "rect"}}.
    /// `questPanel` may be null (no panel in the scene).
    static engine::OrderedJson Report(const engine::ui::RectTransform* questPanel);
};
