#pragma once
// The game scene's interface: one overlay canvas with the HUD underneath and the menus on top, the UI
// event system fed by the finger, the menu stack and the menus' content. UiScene builds it; each
// subsystem's menu builders receive it and add their menus through AddMenu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/menus/MenuContent.h"

class MenuBehaviour;
class MenuManager;

class UiRoot : public engine::Component {
public:
    engine::Handle<engine::ui::Canvas> canvas;
    /// The always-visible layer: counters, the level bar, HUD buttons.
    engine::Handle<engine::ui::RectTransform> hudRoot;
    /// Menus draw above the HUD, in the order they were added.
    engine::Handle<engine::ui::RectTransform> menusRoot;
    engine::Handle<engine::ui::EventSystem> eventSystem;
    engine::Handle<MenuManager> menuManager;
    MenuContent content;

    /// A new menu of type T named as its content entry: a full-screen object under the menus root,
    /// closed (inactive), with a dimmed backdrop that takes every press and the entry's transition.
    template <class T>
    T& AddMenu(const std::string& name) {
        MenuEntry entry = content.EntryOr(name);
        engine::ui::RectTransform& rect = CreateMenuObject(entry);
        T& menu = rect.GetGameObject().template AddComponent<T>();
        menu.isAdditiveMenu = entry.additive;
        return menu;
    }

    /// The object of a menu whose component lives elsewhere (on its save slot, say): made as AddMenu makes it,
    /// with its transition, and switched by a MenuViewTransition on the menu's own object.
    engine::ui::RectTransform& AddMenuView(const std::string& name) { return CreateMenuObject(content.EntryOr(name)); }

    /// The full-screen rectangle of a menu made by AddMenu (its object's own RectTransform).
    static engine::ui::RectTransform& RectOf(const engine::Component& menu);

private:
    engine::ui::RectTransform& CreateMenuObject(const MenuEntry& entry);
};
