#pragma once
// Base of every full-screen or pop-up panel. Opening goes through MenuManager's stack: a normal menu
// replaces the open ones, an additive one opens on top of them. A menu shows and hides its object, or
// lets the transition on the same object animate it.
//
// A new menu: one class deriving from this with a static Build(UiScene&, const MenuEntry&) beside it,
// and one entry in content/menus.json (see UiScene).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class MenuTransitionBehaviour;

class MenuBehaviour : public engine::Component {
public:
    /// Opens on top of the open menus instead of replacing them.
    bool isAdditiveMenu = false;
    std::vector<engine::Handle<engine::ui::Button>> openButtons;
    std::vector<engine::Handle<engine::ui::Button>> closeButtons;
    /// Taken from the same object by Initialize; may be none.
    engine::Handle<MenuTransitionBehaviour> transitionBehavior;
    /// Guided steps started when the menu opens: a component implementing IMenuOnBoarding; may be none.
    engine::Handle<engine::Component> menuOnBoarding;

    bool IsOpen() const { return _isOpen; }

    /// Once, at start-up (MenuManager::Initialize): takes the transition and wires the buttons. Before it
    /// the buttons do nothing; a second call does nothing.
    virtual void Initialize();
    /// Shows (`flag`) or hides the menu; the stack calls it.
    virtual void ToggleMenu(bool flag);
    /// Logs "OpenMenu<name>" and asks the stack to open this menu.
    virtual void OpenMenu();
    /// Closes the top menu of the stack, whichever it is.
    virtual void CloseMenu();

    void AddOpenButton(engine::ui::Button& button);
    void AddCloseButton(engine::ui::Button& button);
    bool IsInitialized() const { return _initialized; }

protected:
    void OnDestroy() override;

private:
    bool _isOpen = false;
    bool _initialized = false;
    std::vector<engine::Handle<engine::ui::Button>> _wired;
};
