#pragma once
// A modal menu that presents something new: a HUD menu button that was just unlocked, a granted resource
// or a building just built. It runs on real time, so it plays while the game is slowed to a near stop.
// A request made while it is presenting waits and is shown next.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableType.h"
#include "foundation/menus/MenuBehaviour.h"

class UiRoot;
class UnlockableProp;

class UnlockScreen : public MenuBehaviour {
public:
    engine::Handle<engine::GameObject> headerRoot;
    engine::Handle<engine::ui::Text> titleText;
    engine::Handle<engine::ui::RectTransform> buttonSpot;
    float menuStayOpenDuration = 1.5f;  ///< [Units: real seconds]
    engine::Handle<engine::ui::Image> customIcon;
    /// Raised after each presentation, once the menu has closed.
    engine::Event<> OnCompletedShowing;
    /// An always-active component that runs the presentations (the menu's own object is switched off
    /// when it closes, which would end them half way). This menu when none.
    engine::Handle<engine::Component> routineHost;

    /// Presents a HUD button: it moves to the spot, disabled and drawn above the screen, and back after
    /// the stay-open time.
    void SetButtonAndShow(engine::ui::Button& button, const std::string& title);
    /// Presents `giveAmount` of a resource, which flies to its wallet counter. The amount is credited at
    /// once (so no save can miss it); the counter shows it when the screen has closed, 1.9 s later.
    void SetCollectableAndShow(CollectableType collectableType, int giveAmount);
    /// Presents a building or prop that was just paid.
    void SetPropAndShow(const UnlockableProp& prop);

    bool IsShowing() const { return _showing; }
    size_t PendingCount() const { return _pending.size(); }

    /// The "UnlockScreen" menu of the content, laid out under the UI root.
    static UnlockScreen& Build(UiRoot& ui);

private:
    void Request(std::function<void()> show);
    void Finish();
    void StartOnHost(engine::Routine routine);
    /// The custom icon shown with `sprite` at the spot; its rectangle (null without an icon).
    engine::ui::RectTransform* ShowCustomIcon(engine::ui::SpritePtr sprite);
    static engine::Routine ShowButton(engine::Handle<UnlockScreen> self, engine::Handle<engine::ui::Button> button,
                                      engine::Vector2 from, engine::Vector2 to);
    static engine::Routine ShowCollectable(engine::Handle<UnlockScreen> self, CollectableType type, int added,
                                           engine::Vector2 walletPosition);
    static engine::Routine ShowProp(engine::Handle<UnlockScreen> self);

    engine::Handle<engine::ui::Button> _currentButton;
    engine::Vector2 _buttonOrgPos;
    bool _showing = false;
    std::deque<std::function<void()>> _pending;
};
