/*
 * Builds the settings panel and the HUD button that opens it. The switches pair a toggle with a
 * TogglePrefController on an object named after the settings key, while the close and open buttons
 * are only put in the menu's lists. MenuBehaviour::Initialize subscribes to them later, so Build
 * has to come first.
 */
#include "foundation/menus/SettingsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "foundation/TogglePrefController.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"

namespace {

// A labelled switch whose object name is its settings key.
void AddSwitch(engine::ui::RectTransform& panel, const char* key, const char* label, float y) {
    // The label spans x -370 to 90 and the switch 205 to 315, so both fit inside the panel's -430
    // to 430 without overlapping.
    MenuLayout::Label(panel, std::string(key) + "Label", label, {-140.0f, y}, {460.0f, 110.0f}, 50.0f,
                      engine::Color::White(), engine::ui::TextAnchor::MiddleLeft);
    // Renaming this object changes the key under which the setting is kept.
    engine::ui::RectTransform& box = MenuLayout::Box(panel, key, {260.0f, y}, {110.0f, 110.0f});
    auto& background = MenuLayout::Fill(box, MenuLayout::NeutralColor(), true);
    engine::ui::RectTransform& checkRect = MenuLayout::Box(box, "Check", {0.0f, 0.0f}, {70.0f, 70.0f});
    // The check mark lets presses through, so that the whole box behind it works as one switch.
    auto& check = MenuLayout::Fill(checkRect, MenuLayout::ConfirmColor(), false);
    auto& toggle = box.GetGameObject().AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&background);
    toggle.SetCheckGraphic(&check);
    // Shows the switch as on without raising a change event, in line with the controller's default
    // below.
    toggle.SetIsOnWithoutNotify(true);
    box.GetGameObject().AddComponent<TogglePrefController>().defaultValue = true;
}

} // namespace

SettingsMenu& SettingsMenu::Build(UiRoot& ui) {
    SettingsMenu& menu = ui.AddMenu<SettingsMenu>("Settings");
    const MenuEntry entry = ui.content.EntryOr("Settings");
    engine::ui::RectTransform& panel = MenuLayout::Box(UiRoot::RectOf(menu), "Panel", {0.0f, 0.0f}, {860.0f, 760.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    MenuLayout::Label(panel, "Title", entry.title, {0.0f, 280.0f}, {780.0f, 110.0f}, 64.0f);
    AddSwitch(panel, "SoundOn", "Sound", 90.0f);
    AddSwitch(panel, "VibrationOn", "Vibration", -60.0f);
    auto& close = MenuLayout::MakeButton(panel, "Close", entry.closeText, {0.0f, -270.0f}, {380.0f, 130.0f},
                                         MenuLayout::NeutralColor());
    menu.closeButtons.emplace_back(&close);

    // The HUD's gear button in the top right corner opens it.
    engine::ui::RectTransform& hud = *ui.hudRoot;
    // The button sits under the HUD and not under the menu, whose object is inactive while closed
    // and would hide it.
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("SettingsButton", &hud);
    // Anchors and pivot share the top right corner, so the offset of -24 is the gap to both edges:
    // the button covers 24 to 154 units in from the right.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition({-24.0f, -24.0f});
    rect.SetSizeDelta({130.0f, 130.0f});
    auto& image = MenuLayout::Fill(rect, MenuLayout::NeutralColor(), true);
    auto& open = rect.GetGameObject().AddComponent<engine::ui::Button>();
    open.SetTargetGraphic(&image);
    engine::ui::RectTransform& glyph = engine::ui::RectTransform::Create("Glyph", &rect);
    glyph.Stretch();
    auto& text = glyph.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetText("SET");
    text.SetFontSize(44.0f);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The glyph covers the whole button and would otherwise take the presses meant for it.
    text.SetRaycastTarget(false);
    menu.openButtons.emplace_back(&open);
    return menu;
}
