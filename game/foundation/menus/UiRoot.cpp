/*
 * Makes the full-screen object behind each menu and finds its rectangle again for the builders.
 * CreateMenuObject serves both AddMenu and AddMenuView, so their backdrops and transitions come
 * out alike.
 */
#include "foundation/menus/UiRoot.h"

#include "engine/log/Log.h"
#include "foundation/menus/CanvasFadeMenuTransition.h"
#include "foundation/menus/ComeFromOutOfViewMenuTransition.h"
#include "foundation/menus/MenuLayout.h"

engine::ui::RectTransform& UiRoot::RectOf(const engine::Component& menu) {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(menu.GetGameObject());
    // Menus are always made by AddMenu, which gives them one.
    if (rect == nullptr) engine::Log::Error("UiRoot: " + menu.GetGameObject().Name() + " has no RectTransform");
    return *rect;
}

engine::ui::RectTransform& UiRoot::CreateMenuObject(const MenuEntry& entry) {
    // The last argument creates the object inactive, so the menu stays hidden until it is first
    // opened.
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create(entry.name, menusRoot.Get(), false);
    rect.Stretch();
    MenuLayout::Fill(rect, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    switch (entry.transition) {
        // With no transition component, MenuBehaviour::ToggleMenu switches the object on and off
        // directly.
        case MenuEntry::Transition::None: break;
        case MenuEntry::Transition::Fade: {
            auto& fade = rect.GetGameObject().AddComponent<CanvasFadeMenuTransition>();
            fade.openDuration = entry.openDuration;
            fade.closeDuration = entry.closeDuration;
            break;
        }
        // The durations are copied at build time, so later changes to the entry do not affect this
        // menu.
        case MenuEntry::Transition::FromOutOfView: {
            auto& slide = rect.GetGameObject().AddComponent<ComeFromOutOfViewMenuTransition>();
            slide.openDuration = entry.openDuration;
            slide.closeDuration = entry.closeDuration;
            slide.fromDirection = entry.fromDirection;
            break;
        }
    }
    return rect;
}
