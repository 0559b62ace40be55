/*
 * Builds the HUD's parts under the HUD root and, on request, measures them for the game report.
 * Build relies on sibling order for drawing: the health bars are moved to the back, then come
 * counters, menu buttons, warnings, arrows and last the black fade image. It returns handles to
 * the main parts, left empty when the interface has no HUD root. Counters are also stored in their
 * catalogue entries and buttons in the menu manager's slots; Report finds the counters through the
 * catalogue, so it needs no handles from Build.
 */
#include "foundation/hud/HudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/CollectableManager.h"
#include "foundation/FoundationTypeNames.h"
#include "foundation/ResourceManager.h"
#include "foundation/ResourceUI.h"
#include "foundation/UnlockableMenuButton.h"
#include "foundation/hud/Fader.h"
#include "foundation/hud/HealthBarLayer.h"
#include "foundation/hud/ResourceIcons.h"
#include "foundation/hud/ScreenSpaceFollowingArrowsManager.h"
#include "foundation/hud/WarningManager.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"

namespace {

constexpr float CounterWidth = 270.0f;
constexpr float CounterHeight = 84.0f;
// Below the debug button of debug builds in the top left corner.
constexpr float ColumnTop = 90.0f;

// Resources met later in the game stay off the HUD until first earned.
bool HiddenUntilEarned(CollectableType type) {
    return type == CollectableType::Meat || type == CollectableType::RedCrystal;
}

// Makes one counter row and fills in the ResourceUI's references to its icon, amount text and, for
// limited resources, the storage bar. The caller stores the result in the catalogue entry.
ResourceUI& BuildCounter(engine::ui::RectTransform& column, const CollectableData& data) {
    std::string name = data.name;
    // Spaces are dropped from the object's name only: "Red Crystal" would give
    // "RedCrystalCounter".
    std::erase(name, ' ');
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create(name + "Counter", &column);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({CounterWidth, CounterHeight});
    MenuLayout::Fill(rect, {0.04f, 0.05f, 0.09f, 0.62f}, false);
    auto& counter = rect.GetGameObject().AddComponent<ResourceUI>();
    counter.collectableType = data.collectableType;
    counter.countDuration = 0.4f;
    counter.hideUntilAnyEarned = HiddenUntilEarned(data.collectableType);

    // The x offset is -270 / 2 + 44 = -91, which keeps the icon near the left edge if CounterWidth
    // changes.
    engine::ui::RectTransform& iconRect =
        MenuLayout::Box(rect, "Icon", {-CounterWidth * 0.5f + 44.0f, 2.0f}, {68.0f, 68.0f});
    auto& icon = iconRect.GetGameObject().AddComponent<engine::ui::Image>();
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    counter.iconImage.Reset(&icon);
    counter.amountText.Reset(&MenuLayout::Label(rect, "Amount", "0", {42.0f, 2.0f}, {170.0f, 72.0f}, 52.0f,
                                                engine::Color::White(), engine::ui::TextAnchor::MiddleLeft));
    counter.amountText->SetWordWrap(false);
    counter.amountText->SetBold(true);
    // Without a collect limit, counter.fill and counter.fullRoot are not set here.
    if (data.useCollectLimit) {
        // The storage fill along the bottom edge, and "MAX" once the storage is full.
        engine::ui::RectTransform& barRect =
            MenuLayout::Box(rect, "Fill", {0.0f, -CounterHeight * 0.5f + 7.0f}, {CounterWidth - 16.0f, 8.0f});
        // Starts in the counter's own normalColor, so the bar's first colour agrees with the
        // component's setting.
        auto& bar = MenuLayout::Fill(barRect, counter.normalColor, false);
        bar.SetType(engine::ui::ImageType::Filled);
        bar.SetFillMethod(engine::ui::FillMethod::Horizontal);
        bar.SetFillAmount(0.0f);
        counter.fill.Reset(&bar);
        engine::ui::Text& max = MenuLayout::Label(rect, "Max", "MAX", {CounterWidth * 0.5f - 40.0f, 18.0f},
                                                  {76.0f, 36.0f}, 28.0f, {1.0f, 0.45f, 0.3f, 1.0f});
        max.SetBold(true);
        // Starts hidden, as a new counter shows an empty storage.
        max.GetGameObject().SetActive(false);
        counter.fullRoot.Reset(&max.GetGameObject());
    }
    // Gives the counter its icon and a zero at once, so it is complete even when no wallet has
    // loaded yet.
    counter.SetIconAndAmount({data.collectableType, 0});
    return counter;
}

// Indexed by the same number as MenuManager::ButtonSlot, so a change of order in that enum needs
// the same change here.
const char* const ButtonCaptions[MenuManager::ButtonCount] = {"Heroes", "Manage", "Quests", "Map", "Shop"};

} // namespace

// Creates the whole HUD and wires it to the catalogue, the wallet and the menu manager. The
// catalogue, wallet and menu manager may each be absent; the step that needs one is then skipped
// and the rest is still built.
HudBuilder::Objects HudBuilder::Build(UiRoot& ui) {
    Objects objects;
    engine::ui::RectTransform* hud = ui.hudRoot.Get();
    if (hud == nullptr) return objects;

    HealthBarLayer& bars = HealthBarLayer::Create(*hud);
    bars.GetTransform().SetAsFirstSibling();  // under the counters and the level strip
    objects.healthBars.Reset(&bars);

    engine::ui::RectTransform& column = engine::ui::RectTransform::Create("Resources", hud);
    column.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    column.SetPivot({0.0f, 1.0f});
    column.SetAnchoredPosition({20.0f, -ColumnTop});
    // Room for six rows with their spacing: 6 * (84 + 10) = 564.
    column.SetSizeDelta({CounterWidth, 6.0f * (CounterHeight + 10.0f)});
    auto& layout = column.GetGameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(10.0f);
    // With size control and expansion off, the layout only stacks the rows, and each keeps the 270
    // x 84 set in BuildCounter.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildAlignment(engine::ui::TextAnchor::UpperLeft);
    objects.counters.Reset(&column);
    if (CollectableManager* catalogue = CollectableManager::Instance()) {
        // Taken by reference so that the handle lands in the catalogue entry itself and not in a
        // copy. This has to come before the wallet's update below, which would otherwise find no
        // counters to refresh.
        for (CollectableData& data : catalogue->collectableDatas) data.ui.Reset(&BuildCounter(column, data));
    }
    // The wallet may have loaded already: show what it holds.
    if (ResourceManager* wallet = ResourceManager::Instance(); wallet != nullptr && !wallet->Resources().empty())
        wallet->UpdateUI();

    // The menu buttons down the right edge, each hidden until its menu is unlocked.
    engine::ui::RectTransform& buttons = engine::ui::RectTransform::Create("MenuButtons", hud);
    buttons.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    buttons.SetPivot({1.0f, 0.5f});
    buttons.SetAnchoredPosition({-20.0f, 200.0f});
    // Five buttons at a step of 180 need a height of 900.
    buttons.SetSizeDelta({170.0f, 5.0f * 180.0f});
    MenuManager* menus = ui.menuManager.Get();
    for (int i = 0; i < MenuManager::ButtonCount; ++i) {
        // The offsets run 360, 180, 0, -180, -360 for the five buttons, centred on the parent; at
        // 150 high they leave gaps of 30.
        engine::ui::Button& button = MenuLayout::MakeButton(buttons, std::string(ButtonCaptions[i]) + "MenuButton",
                                                            ButtonCaptions[i], {0.0f, 360.0f - 180.0f * i},
                                                            {170.0f, 150.0f}, MenuLayout::NeutralColor());
        if (engine::ui::Text* caption = MenuLayout::Caption(button)) caption->SetFontSize(40.0f);
        auto& unlockable = button.GetGameObject().AddComponent<UnlockableMenuButton>();
        unlockable.button.Reset(&button);
        unlockable.isUnlocked = false;
        unlockable.ToggleActiveness(false);
        button.GetGameObject().SetActive(false);
        objects.menuButtons[static_cast<size_t>(i)].Reset(&unlockable);
        if (menus != nullptr) {
            engine::Handle<UnlockableMenuButtonBase>& slot = menus->Button(static_cast<MenuManager::ButtonSlot>(i));
            // A slot that already holds a live button keeps it. The new button is still returned
            // in objects.menuButtons, and the wiring below uses that one.
            if (slot.Get() == nullptr) slot.Reset(&unlockable);
        }
    }
    // Buttons of menus the foundation knows open them; the others are wired by the menus' own builders.
    if (menus != nullptr) {
        engine::Handle<MenuManager> manager(menus);
        // Takes the menu as a member pointer and reads it from the manager at the press, so a menu
        // assigned after Build still opens. The manager is held by handle because the subscription
        // may outlive it; with the manager or the menu gone, a press does nothing.
        auto wire = [&objects, manager](MenuManager::ButtonSlot slot, engine::Handle<MenuBehaviour> MenuManager::*menu) {
            UnlockableMenuButton* unlockable = objects.menuButtons[static_cast<size_t>(slot)].Get();
            if (unlockable == nullptr || unlockable->button.Get() == nullptr) return;
            unlockable->button->OnClick().Subscribe(*unlockable, [manager, menu] {
                MenuManager* m = manager.Get();
                if (m == nullptr) return;
                if (MenuBehaviour* target = (m->*menu).Get()) target->OpenMenu();
            });
        };
        wire(MenuManager::HeroManagement, &MenuManager::manageHeroesMenu);
        wire(MenuManager::Map, &MenuManager::mapMenu);
    }

    objects.warnings.Reset(&WarningManager::Create(*hud));
    objects.arrows.Reset(&ScreenSpaceFollowingArrowsManager::Create(*hud));

    // The scene comes in from black, over the HUD and under the menus; presses pass through it.
    engine::ui::RectTransform& fadeRect = engine::ui::RectTransform::Create("Fade", hud);
    fadeRect.Stretch();
    auto& fade = MenuLayout::Fill(fadeRect, engine::Color(0.0f, 0.0f, 0.0f, 1.0f), false);
    // Fader reads fadeImage in OnStart and its tween copies the handle, so the image must be
    // assigned before the component starts.
    fadeRect.GetGameObject().AddComponent<Fader>().fadeImage.Reset(&fade);
    return objects;
}

// Shares the top left anchor and pivot of the counter column. Its x is 20 + 270 + 10 = 300, which
// is 10 past the column's right edge, so it follows a change of CounterWidth.
void HudBuilder::PlaceQuestPanel(engine::ui::RectTransform& panel) {
    panel.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panel.SetPivot({0.0f, 1.0f});
    // Clear of the shop button under the settings button in the top right corner.
    panel.SetAnchoredPosition({20.0f + CounterWidth + 10.0f, -165.0f});
}

// Looks the panel up by its object name, so the quests' builder must keep "QuestPanel". A missing
// HUD root, object or rectangle gives null; calling again just repeats the placement.
engine::ui::RectTransform* HudBuilder::AdoptQuestPanel(UiRoot& ui) {
    engine::ui::RectTransform* hud = ui.hudRoot.Get();
    engine::Transform* found = hud != nullptr ? hud->GetTransform().Find("QuestPanel") : nullptr;
    engine::ui::RectTransform* panel = found != nullptr ? engine::ui::RectTransform::Find(found->GetGameObject()) : nullptr;
    if (panel != nullptr) PlaceQuestPanel(*panel);
    return panel;
}

// Leaves `out` untouched when it returns false, so callers must check the result before reading
// it.
bool HudBuilder::ScreenRect(const engine::ui::RectTransform& rect, engine::Rect& out) {
    engine::Vector2 corners[4];
    auto& ui = engine::Runtime::Current().GetSystem<engine::ui::UiSystem>();
    if (!ui.ScreenCorners(rect, corners)) return false;
    // Corner 0 is the bottom left and corner 2 the top right: (10, 20) and (110, 70) give a
    // rectangle at (10, 20) sized 100 x 50.
    out = engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    return true;
}

engine::OrderedJson HudBuilder::Report(const engine::ui::RectTransform* questPanel) {
    // Refreshed first, so that the rectangles below are measured after pending interface changes
    // and not before them.
    engine::Runtime::Current().GetSystem<engine::ui::UiSystem>().Refresh();
    auto rectJson = [](const engine::ui::RectTransform* rect) {
        engine::Rect r;
        // A null or off-screen rectangle becomes four zeros, so readers of the report find an
        // array of four numbers in either case.
        if (rect == nullptr || !ScreenRect(*rect, r)) return engine::OrderedJson::array({0, 0, 0, 0});
        // Rounds to the nearest pixel: 10.6 is reported as 11, where a plain cast would give 10.
        return engine::OrderedJson::array({static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                                           static_cast<int>(std::lround(r.width)),
                                           static_cast<int>(std::lround(r.height))});
    };
    engine::OrderedJson report = engine::OrderedJson::object();
    engine::OrderedJson counters = engine::OrderedJson::array();
    auto names = FoundationTypeNames::CollectableTypeNames();
    ResourceManager* wallet = ResourceManager::Instance();
    if (CollectableManager* catalogue = CollectableManager::Instance()) {
        for (const CollectableData& data : catalogue->collectableDatas) {
            const ResourceUI* counter = data.ui.Get();
            // Catalogue entries without a live counter are left out of the list, so its positions
            // need not match the catalogue's.
            if (counter == nullptr) continue;
            auto index = static_cast<size_t>(data.collectableType);
            engine::OrderedJson entry = engine::OrderedJson::object();
            // A type beyond the name table is reported by its number, which keeps the lookup
            // inside the table.
            entry["type"] = index < names.size() ? std::string(names[index]) : std::to_string(index);
            // The wallet's amount is preferred; the counter's target stands in only when there is
            // no wallet.
            entry["amount"] = wallet != nullptr ? wallet->GetResourceAmount(data.collectableType) : counter->TargetAmount();
            // Tested through the hierarchy, so a counter under an inactive parent also counts as
            // hidden and gets the zero rectangle.
            bool shown = counter->GetGameObject().ActiveInHierarchy();
            entry["shown"] = shown;
            entry["rect"] = rectJson(shown ? engine::ui::RectTransform::Find(counter->GetGameObject()) : nullptr);
            counters.push_back(std::move(entry));
        }
    }
    report["counters"] = std::move(counters);
    HealthBarLayer* bars = HealthBarLayer::Instance();
    report["healthBars"] = bars != nullptr ? bars->ShownCount() : 0;
    engine::OrderedJson panel = engine::OrderedJson::object();
    bool panelShown = questPanel != nullptr && questPanel->GetGameObject().ActiveInHierarchy();
    panel["shown"] = panelShown;
    panel["rect"] = rectJson(panelShown ? questPanel : nullptr);
    report["questPanel"] = std::move(panel);
    return report;
}
