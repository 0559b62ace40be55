#pragma once
// The shared look of menus and HUD pieces: panels, texts and buttons on the UI toolkit, sized in the
// canvas's reference units (1080 x 1920). Menus build their layouts with these so that every menu reads
// alike and each menu's builder stays short.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct MenuEntry;

class MenuLayout {
public:
    static engine::Color PanelColor() { return {0.13f, 0.16f, 0.24f, 0.96f}; }
    static engine::Color ConfirmColor() { return {0.2f, 0.62f, 0.3f, 1.0f}; }
    static engine::Color CancelColor() { return {0.55f, 0.24f, 0.22f, 1.0f}; }
    static engine::Color NeutralColor() { return {0.3f, 0.36f, 0.5f, 1.0f}; }

    /// A rectangle of `size` centred at `position` from the parent's centre.
    static engine::ui::RectTransform& Box(engine::ui::RectTransform& parent, const std::string& name,
                                          engine::Vector2 position, engine::Vector2 size);
    /// A coloured image filling `rect`; `blocks` makes it take presses (a panel), else they pass through.
    static engine::ui::Image& Fill(engine::ui::RectTransform& rect, engine::Color color, bool blocks);
    /// A text stretched over a new child of `parent` placed as Box places it.
    static engine::ui::Text& Label(engine::ui::RectTransform& parent, const std::string& name, const std::string& text,
                                   engine::Vector2 position, engine::Vector2 size, float fontSize,
                                   engine::Color color = engine::Color::White(),
                                   engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleCenter);
    /// A button with a caption (its text is the button object's first child).
    static engine::ui::Button& MakeButton(engine::ui::RectTransform& parent, const std::string& name,
                                          const std::string& caption, engine::Vector2 position, engine::Vector2 size,
                                          engine::Color color);
    /// The caption text of a button made by MakeButton, or null.
    static engine::ui::Text* Caption(const engine::ui::Button& button);
};
