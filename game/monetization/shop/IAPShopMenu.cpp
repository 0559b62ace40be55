/*
 * Builds the whole shop in code and runs it while it is open. Build copies the offer tables,
 * creates the sections from top to bottom in one scrolling column, then adds the category tabs,
 * the message lines and the HUD button with its badge. Relayout stacks the visible sections and is
 * called again whenever the bundles section changes height. While the menu is enabled, purchase
 * events block or free the shop's body through its canvas group and show short notices; disabling
 * the menu ends these subscriptions.
 */
#include "monetization/shop/IAPShopMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/Ads.h"
#include "foundation/DailyRewardedCounter.h"
#include "foundation/RewardedCounterDataController.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "monetization/IAPProductNames.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/shop/BundlePackDisplay.h"
#include "monetization/shop/BundlePacksSubPanel.h"
#include "monetization/shop/CollectablesSubPanel.h"
#include "monetization/shop/FreeCoinWarning.h"
#include "monetization/shop/GemsIAPSubPanel.h"
#include "monetization/shop/IAPCategoryController.h"
#include "monetization/shop/IAPShopSubPanel.h"
#include "monetization/shop/RestorePurchases.h"
#include "monetization/shop/RwCoinIAPSubPanel.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// What the layout needs of the offer tables (empty when they are missing).
struct ShopTables {
    // The tables are held by value, so the layout works on its own copies for as long as it is
    // being built.
    std::vector<ShopIAPGemData> gems;
    std::vector<ShopIAPCoinData> coins;
    std::vector<IAPBundleData> bundles;
    std::vector<ShopIAPCollectableData> resources;
    const std::vector<ShopIAPGemData>& GemIAPData() const { return gems; }
    const std::vector<ShopIAPCoinData>& CoinIAPData() const { return coins; }
    const std::vector<IAPBundleData>& BundleIAPData() const { return bundles; }
    const std::vector<ShopIAPCollectableData>& CollectableIAPData() const { return resources; }
    // The result points into this object's own list and is valid only while the object lives; an
    // unknown id gives null.
    const ShopIAPCoinData* GetCoinData(IAPInGameProductID id) const {
        for (const ShopIAPCoinData& c : coins)
            if (c.iapInGameProductID == id) return &c;
        return nullptr;
    }
};

constexpr float ColumnWidth = 1000.0f;
constexpr float HeadHeight = 90.0f;
// Three cards with gaps of 20 take 3 x 310 + 2 x 20 = 970, which fits the column's width of 1000.
constexpr float CardSize = 310.0f;
constexpr float SectionGap = 30.0f;

Color CardColor() { return {0.2f, 0.24f, 0.34f, 1.0f}; }
Color PriceColor() { return {0.85f, 0.6f, 0.15f, 1.0f}; }

// The text-atlas sprite tag of a resource type (the atlas holds the types in value order, the gem at 5).
std::string Icon(CollectableType type) {
    // The gem and the red crystal have fixed places in the atlas; any other type uses its enum
    // value, so changing those values changes the icons.
    const int index = type == CollectableType::HardCurrencyGem ? 5 : (type == CollectableType::RedCrystal ? 4 : static_cast<int>(type));
    return "<sprite=" + std::to_string(index) + ">";
}

// A section of the column: anchored to the column's top, its head label at the top.
RectTransform& Section(RectTransform& column, const std::string& name, const std::string& title, float height) {
    RectTransform& rect = RectTransform::Create(name, &column);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With the pivot on the top edge, a section's y is the position of its top, which is what
    // Relayout and the category bar count with. No position is set here; Relayout does that.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({ColumnWidth, height});
    RectTransform& head = RectTransform::Create("Head", &rect);
    head.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    head.SetPivot({0.5f, 1.0f});
    head.SetSizeDelta({ColumnWidth, HeadHeight});
    auto& text = head.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetText(title);
    text.SetFontSize(56.0f);
    text.SetBold(true);
    text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);
    return rect;
}

// A square product card in a row of three: the amount on top, the price button below.
IAPUiDisplay Card(RectTransform& section, const std::string& name, int index, float top) {
    // The index runs along the rows. Index 4 with a top of -90 falls in column 1, row 1: x is 0
    // and y is -90 - 155 - 330 = -575, the card's centre.
    const int column = index % 3, row = index / 3;
    RectTransform& card = RectTransform::Create(name, &section);
    card.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    card.SetPivot({0.5f, 0.5f});
    card.SetAnchoredPosition({(static_cast<float>(column) - 1.0f) * (CardSize + 20.0f),
                              top - CardSize * 0.5f - static_cast<float>(row) * (CardSize + 20.0f)});
    card.SetSizeDelta({CardSize, CardSize});
    MenuLayout::Fill(card, CardColor(), true);
    // Amount and price start blank; the sub panel that receives the card writes them when it is
    // enabled.
    IAPUiDisplay display;
    display.countTmp.Reset(&MenuLayout::Label(card, "Count", "", {0.0f, 60.0f}, {CardSize - 20.0f, 130.0f}, 60.0f));
    auto& button = MenuLayout::MakeButton(card, "Buy", "", {0.0f, -90.0f}, {CardSize - 40.0f, 100.0f}, PriceColor());
    display.button.Reset(&button);
    display.costTmp.Reset(MenuLayout::Caption(button));
    return display;
}

void BuildGems(RectTransform& column, IAPShopMenu& menu, const ShopTables& data) {
    const int count = static_cast<int>(data.GemIAPData().size());
    // Rounds up to full rows: 4 records need 2 rows, 6 also need 2, and none gives 0. Two rows
    // make the section 90 + 2 x 330 = 750 high.
    const int rows = (count + 2) / 3;
    RectTransform& rect = Section(column, "Gems", "Gems", HeadHeight + static_cast<float>(rows) * (CardSize + 20.0f));
    auto& panel = rect.GetGameObject().AddComponent<GemsIAPSubPanel>();
    // The card's position in this list decides which record it sells, so cards are added in table
    // order.
    for (int i = 0; i < count; ++i) panel.gemDisplays.push_back(Card(rect, "Gem" + std::to_string(i + 1), i, -HeadHeight));
    menu.subPanels.emplace_back(&panel);
    // Sections are stacked in the order they are added here, and the category tabs take theirs by
    // the same index.
    menu.sections.emplace_back(&rect);
}

void BuildBundles(RectTransform& column, IAPShopMenu& menu, const ShopTables& data) {
    // This height covers a section without cards; the panel's SetLayoutGroup replaces it with 550
    // per active bundle plus 200.
    RectTransform& rect = Section(column, "Bundles", "Bundles", 200.0f);
    auto& panel = rect.GetGameObject().AddComponent<BundlePacksSubPanel>();
    for (const IAPBundleData& record : data.BundleIAPData()) {
        RectTransform& card = RectTransform::Create(IAPProductNames::Name(record.iapInGameProductID), &rect);
        card.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        card.SetPivot({0.5f, 0.5f});
        // The card is 30 shorter than its slot of 550, which leaves the gap between neighbours.
        // Its y is set later by SetLayoutGroup.
        card.SetSizeDelta({ColumnWidth - 20.0f, BundlePacksSubPanel::CardHeight - 30.0f});
        MenuLayout::Fill(card, CardColor(), true);
        auto& display = card.GetGameObject().AddComponent<BundlePackDisplay>();
        display.iapInGameProductID = record.iapInGameProductID;
        display.bundleName.Reset(&MenuLayout::Label(card, "Name", "", {0.0f, 200.0f}, {920.0f, 90.0f}, 60.0f));
        // One row per content the bundle holds.
        float y = 110.0f;
        // Rows start at 110 and step down by 70, so four contents sit at 110, 40, -30 and -100. A
        // fifth would land at -170, on the buy button at -190.
        for (const BundleOffer& offer : record.bundleOfferTypes) {
            std::string what = "No more ads";
            if (offer.bundleOfferType == BundleOfferType::Collectable) what = Icon(offer.collectableType);
            if (offer.bundleOfferType == BundleOfferType::HeroCard) what = "Hero cards";
            MenuLayout::Label(card, "Item", what, {-270.0f, y}, {500.0f, 70.0f}, 46.0f, Color::White(),
                              engine::ui::TextAnchor::MiddleRight);
            if (offer.bundleOfferType != BundleOfferType::NoAds) {
                // The slot records which content its label belongs to, because
                // BundlePackDisplay::Init finds the label by these types and not by position.
                BundlePackDisplay::BundleTmp slot;
                slot.bundleOfferType = offer.bundleOfferType;
                slot.collectableType = offer.collectableType;
                slot.collectableCountTmp.Reset(&MenuLayout::Label(card, "Amount", "", {170.0f, y}, {300.0f, 70.0f}, 50.0f,
                                                                  Color::White(), engine::ui::TextAnchor::MiddleLeft));
                display.bundleTmpList.push_back(slot);
            }
            y -= 70.0f;
        }
        auto& buy = MenuLayout::MakeButton(card, "Buy", "", {0.0f, -190.0f}, {520.0f, 110.0f}, PriceColor());
        display.buyBundleButton.Reset(&buy);
        display.bundleCost.Reset(MenuLayout::Caption(buy));
        panel.bundlePackDisplays.emplace_back(&display);
    }
    // The panel keeps this callback, so it holds a handle and does nothing once the menu is gone.
    engine::Handle<IAPShopMenu> shop(&menu);
    panel.onLayoutChanged = [shop] {
        if (IAPShopMenu* m = shop.Get()) m->Relayout();
    };
    menu.subPanels.emplace_back(&panel);
    menu.sections.emplace_back(&rect);
}

RewardedCounterDataController& BuildCoins(RectTransform& column, IAPShopMenu& menu, const ShopTables& data,
                                          int coinCap) {
    const float offerRow = 170.0f;
    // The height is 90 + 170 + 310 + 20 = 590: the head, the row of the daily offer and a single
    // row of cards, which holds up to three coin records.
    RectTransform& rect = Section(column, "Coins", "Coins", HeadHeight + offerRow + CardSize + 20.0f);
    engine::GameObject& object = rect.GetGameObject();
    auto& counter = object.AddComponent<RewardedCounterDataController>();
    counter.maxCount = coinCap;
    const ShopIAPCoinData* coin1 = data.GetCoinData(IAPInGameProductID::Coin1);
    // The free and the rewarded button both advertise the Coin1 amount; without that record they
    // show 0.
    const std::string amount = coin1 != nullptr ? std::to_string(coin1->coinCount) : "0";
    auto& free = MenuLayout::MakeButton(rect, "Free", "Free " + amount + " " + Icon(CollectableType::Coin),
                                        {-170.0f, -HeadHeight - 75.0f}, {600.0f, 130.0f}, MenuLayout::ConfirmColor());
    // This button has the same position and size as the free one, so only one of the two should be
    // visible at a time.
    auto& rewarded = MenuLayout::MakeButton(rect, "Rewarded", "<sprite=19> Watch: " + amount + " " + Icon(CollectableType::Coin),
                                            {-170.0f, -HeadHeight - 75.0f}, {600.0f, 130.0f}, MenuLayout::NeutralColor());
    auto& uses = MenuLayout::Label(rect, "Uses", "", {330.0f, -HeadHeight - 45.0f}, {320.0f, 60.0f}, 44.0f);
    auto& countdown = MenuLayout::Label(rect, "Countdown", "", {330.0f, -HeadHeight - 105.0f}, {320.0f, 60.0f}, 44.0f,
                                        Color(0.75f, 0.8f, 0.9f, 1.0f));
    // Placed from the section's top, like the cards.
    for (engine::Component* c : std::initializer_list<engine::Component*>{&free, &rewarded, &uses, &countdown})
        RectTransform::Find(c->GetGameObject())->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The widget reads its companion counter when it is made: the labels first.
    object.SetActive(false);
    auto& widget = object.AddComponent<DailyRewardedCounter>();
    widget.counterText.Reset(&countdown);
    widget.rewardedLeftText.Reset(&uses);
    widget.doUseRewardedLeftText = true;
    auto& panel = object.AddComponent<RwCoinIAPSubPanel>();
    panel.freeButton.Reset(&free);
    panel.rewardedButton.Reset(&rewarded);
    const int count = static_cast<int>(data.CoinIAPData().size());
    for (int i = 0; i < count; ++i)
        panel.coinDisplays.push_back(Card(rect, "Coin" + std::to_string(i + 1), i, -HeadHeight - offerRow));
    object.SetActive(true);
    menu.subPanels.emplace_back(&panel);
    menu.sections.emplace_back(&rect);
    // The counter is handed back so that the menu can keep it and the HUD badge can find the coin
    // section's object through it.
    return counter;
}

void BuildResources(RectTransform& column, IAPShopMenu& menu, const ShopTables& data) {
    const int count = static_cast<int>(data.CollectableIAPData().size());
    // An empty table still reserves one row, so this section is never lower than 90 + 330 = 420.
    const int rows = std::max(1, (count + 2) / 3);
    RectTransform& rect = Section(column, "Resources", "Resources", HeadHeight + static_cast<float>(rows) * (CardSize + 20.0f));
    auto& panel = rect.GetGameObject().AddComponent<CollectablesSubPanel>();
    for (int i = 0; i < count; ++i) {
        IAPUiDisplay display = Card(rect, IAPProductNames::Name(data.CollectableIAPData()[i].iapInGameProductID), i, -HeadHeight);
        // The amount's type icon stays beside the number the panel writes.
        if (engine::ui::Text* amount = display.countTmp.Get()) {
            // The icon is a sibling of the amount label, both children of the card, so text the
            // panel writes later does not overwrite it.
            auto& icon = MenuLayout::Label(*RectTransform::Find(amount->GetGameObject())->ParentRect(), "Icon",
                                           Icon(data.CollectableIAPData()[i].collectableType), {95.0f, 60.0f},
                                           {90.0f, 90.0f}, 60.0f);
            icon.SetRaycastTarget(false);
            // Moved left to make room for the icon at 95.
            RectTransform::Find(amount->GetGameObject())->SetAnchoredPosition({-30.0f, 60.0f});
        }
        panel.collectableDisplays.push_back(display);
    }
    menu.subPanels.emplace_back(&panel);
    menu.sections.emplace_back(&rect);
}

} // namespace

// The order of the steps matters: sections come before the tabs that point at them, sub panels
// before the shared warning line, and the coin counter before the badge that reads it. The menu is
// added to the given UiRoot, and the HUD button is placed under that root's HUD.
IAPShopMenu& IAPShopMenu::Build(UiRoot& ui, int coinCap) {
    IAPShopMenu& menu = ui.AddMenu<IAPShopMenu>("Shop");
    const MenuEntry entry = ui.content.EntryOr("Shop");
    RectTransform& panel = MenuLayout::Box(UiRoot::RectOf(menu), "Panel", {0.0f, 0.0f}, {1040.0f, 1840.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    MenuLayout::Label(panel, "Title", entry.title, {-150.0f, 850.0f}, {600.0f, 110.0f}, 72.0f);
    auto& close = MenuLayout::MakeButton(panel, "Close", entry.closeText, {380.0f, 850.0f}, {220.0f, 110.0f},
                                         MenuLayout::CancelColor());
    menu.closeButtons.emplace_back(&close);

    // The body takes the block of a running store purchase; the title and the close button stay outside it.
    RectTransform& body = MenuLayout::Box(panel, "Body", {0.0f, -60.0f}, {1040.0f, 1720.0f});
    menu._canvasGroup.Reset(&body.GetGameObject().AddComponent<engine::ui::CanvasGroup>());

    RectTransform& viewport = MenuLayout::Box(body, "Viewport", {0.0f, -90.0f}, {ColumnWidth + 20.0f, 1500.0f});
    MenuLayout::Fill(viewport, Color(0.09f, 0.11f, 0.17f, 1.0f), true);
    // Clips the column to the viewport, since the stacked sections can be taller than the visible
    // 1500.
    viewport.GetGameObject().AddComponent<engine::ui::Mask>();
    RectTransform& column = RectTransform::Create("Content", &viewport);
    column.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    column.SetPivot({0.5f, 1.0f});
    // A provisional height; Relayout replaces it with the sum of the sections.
    column.SetSizeDelta({ColumnWidth, 1500.0f});
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&column);
    scroll.SetHorizontal(false);
    menu.content.Reset(&column);

    const IAPShopDataManager* found = IAPShopDataManager::Instance();
    // The build goes on with empty tables, so every section, tab and button still exists and later
    // steps need no special case.
    if (found == nullptr) engine::Log::Error("[IAPShopMenu] no offer tables: the shop is empty");
    const ShopTables data = found != nullptr ? ShopTables{found->GemIAPData(), found->CoinIAPData(), found->BundleIAPData(),
                                                          found->CollectableIAPData()}
                                             : ShopTables{};
    // This order is the order on screen and must match the tab names further down, which refer to
    // sections by index.
    BuildGems(column, menu, data);
    BuildBundles(column, menu, data);
    menu._coinCounter.Reset(&BuildCoins(column, menu, data, coinCap));
    BuildResources(column, menu, data);
    RectTransform& restoreRow = RectTransform::Create("RestoreRow", &column);
    restoreRow.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    restoreRow.SetPivot({0.5f, 1.0f});
    restoreRow.SetSizeDelta({ColumnWidth, 160.0f});
    auto& restore = MenuLayout::MakeButton(restoreRow, "Restore", "Restore purchases", {0.0f, 0.0f}, {560.0f, 110.0f},
                                           MenuLayout::NeutralColor());
    restore.GetGameObject().AddComponent<RestorePurchases>();
    // Added as the fifth section, so it is stacked with the others but gets no tab.
    menu.sections.emplace_back(&restoreRow);

    // The category bar over the column: one button per section of sale.
    auto& categories = body.GetGameObject().AddComponent<IAPCategoryController>();
    categories.scroll.Reset(&column);
    const char* names[] = {"Gems", "Bundles", "Coins", "Resources"};
    for (int i = 0; i < 4; ++i) {
        // Four tabs of 236 with steps of 252 are centred on the body: x is -378, -126, 126 and
        // 378.
        RectTransform& rect = MenuLayout::Box(body, std::string(names[i]) + "Tab",
                                              {-378.0f + 252.0f * static_cast<float>(i), 780.0f}, {236.0f, 100.0f});
        auto& inactive = MenuLayout::Fill(rect, MenuLayout::NeutralColor(), true);
        RectTransform& highlight = RectTransform::Create("Active", &rect);
        highlight.Stretch();
        auto& active = MenuLayout::Fill(highlight, MenuLayout::ConfirmColor(), false);
        MenuLayout::Label(rect, "Caption", names[i], {0.0f, 0.0f}, {230.0f, 100.0f}, 44.0f);
        auto& button = rect.GetGameObject().AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(&inactive);
        IAPCategoryController::CategoryButton category;
        category.button.Reset(&button);
        category.activeButton.Reset(&active);
        category.inactiveButton.Reset(&inactive);
        // The target is the section itself and not its head label, because the section's y is what
        // Relayout sets and the category bar scrolls to.
        category.targetHead.Reset(menu.sections[static_cast<size_t>(i)].Get());
        categories.categoryButtons.push_back(category);
    }

    // One warning line for the panels, one notice line for grants, at the bottom of the panel.
    auto& warning = MenuLayout::Label(panel, "Warning", "", {0.0f, -860.0f}, {960.0f, 80.0f}, 50.0f,
                                      Color(1.0f, 0.45f, 0.4f, 1.0f));
    // Hidden until there is something to say. The notice line below has the same position, so the
    // two would overlap if shown together.
    warning.GetGameObject().SetActive(false);
    // All sub panels share this one label, so a later warning replaces an earlier one.
    for (auto& sub : menu.subPanels)
        if (IAPShopSubPanel* p = sub.Get()) p->warningText.Reset(&warning);
    auto& notice = MenuLayout::Label(panel, "Notice", "", {0.0f, -860.0f}, {960.0f, 80.0f}, 50.0f,
                                     Color(0.6f, 1.0f, 0.6f, 1.0f));
    notice.GetGameObject().SetActive(false);
    menu.noticeText.Reset(&notice);
    // Needs the complete section list; until this call the sections have not been stacked.
    menu.Relayout();

    // The HUD's shop button, under the settings button in the top right corner.
    RectTransform& open = RectTransform::Create("ShopButton", ui.hudRoot.Get());
    open.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    open.SetPivot({1.0f, 1.0f});
    open.SetAnchoredPosition({-24.0f, -174.0f});
    open.SetSizeDelta({130.0f, 130.0f});
    auto& image = MenuLayout::Fill(open, PriceColor(), true);
    auto& openButton = open.GetGameObject().AddComponent<engine::ui::Button>();
    openButton.SetTargetGraphic(&image);
    MenuLayout::Label(open, "Glyph", "SHOP", {0.0f, 0.0f}, {130.0f, 130.0f}, 38.0f);
    menu.openButtons.emplace_back(&openButton);
    // A red dot while a daily coin claim waits; the counter lives on the (closed) shop's coin panel.
    RectTransform& badge = MenuLayout::Box(open, "FreeCoinBadge", {52.0f, 52.0f}, {40.0f, 40.0f});
    MenuLayout::Fill(badge, Color(0.9f, 0.2f, 0.2f, 1.0f), false);
    auto& reminder = open.GetGameObject().AddComponent<FreeCoinWarning>();
    // BuildCoins puts the DailyRewardedCounter on the same object as the data counter, which is
    // why it can be fetched from there.
    if (RewardedCounterDataController* counter = menu._coinCounter.Get())
        reminder.dailyRewardedCounter.Reset(counter->GetGameObject().GetComponent<DailyRewardedCounter>());
    reminder.rewardReadyReminder.Reset(&badge.GetGameObject());
    menu.freeCoinBadge.Reset(&badge.GetGameObject());
    return menu;
}

void IAPShopMenu::OnCreate() {
    // Keeps the group that Build placed on the body and searches the menu's own object only when
    // none was set.
    if (!_canvasGroup) _canvasGroup.Reset(GetComponent<engine::ui::CanvasGroup>());
}

RewardedCounterDataController* IAPShopMenu::CoinCounter() const { return _coinCounter.Get(); }

// Stacks sections from the top down, using their current heights. Sections of 750 and 420 land at
// 0 and -780, and the column becomes 750 + 30 + 420 + 30 = 1230 high, with a gap after the last
// one too. Safe to repeat, as nothing builds on earlier positions.
void IAPShopMenu::Relayout() {
    float y = 0.0f;
    for (const auto& handle : sections) {
        RectTransform* rect = handle.Get();
        // A hidden section leaves no gap; the next one moves up into its place.
        if (rect == nullptr || !rect->GetGameObject().ActiveSelf()) continue;
        rect->SetAnchoredPosition({0.0f, y});
        y -= rect->SizeDelta().y + SectionGap;
    }
    if (RectTransform* column = content.Get()) column->SetSizeDelta({ColumnWidth, -y});
}

void IAPShopMenu::OpenMenu() {
    MenuBehaviour::OpenMenu();
    // The time scale is global, so the game behind the shop runs at this speed until CloseMenu.
    engine::Time::SetTimeScale(OpenTimeScale);
}

void IAPShopMenu::CloseMenu() {
    // Sets the normal scale of 1, not the scale that was in force before the shop opened.
    engine::Time::SetTimeScale(1.0f);
    MenuBehaviour::CloseMenu();
}

void IAPShopMenu::OnEnable() {
    Ads::Current().HideBanner();
    InAppPurchaseManager* manager = InAppPurchaseManager::Instance();
    // A purchase still under way when the shop was closed keeps the block; otherwise the shop opens free.
    SetShopPanelActive(manager == nullptr || !manager->IsBusy(), 0.0f);
    // Without a purchase manager the shop still opens and can be used, but no purchase events
    // reach it.
    if (manager == nullptr) return;
    // Each subscription made here has its counterpart in OnDisable; a new event has to be added in
    // both places.
    manager->PurchaseStarted.Subscribe(*this, [this](IAPInGameProductID, const std::string&) {
        engine::Log::Info("PurchaseStarted");
        SetShopPanelActive(false, 0.0f);
    });
    manager->PurchaseSuccess.Subscribe(*this, [this](IAPInGameProductID, const std::string&, bool) {
        engine::Log::Info("PurchaseSuccess");
        // The body is freed one second after the result. A purchase started within that second
        // cancels the pending release through SetShopPanelActive, so the new block holds.
        SetShopPanelActive(true, 1.0f);
    });
    manager->PurchaseFailed.Subscribe(*this, [this](IAPInGameProductID, const std::string& reason) {
        engine::Log::Info("PurchaseFailed");
        // Only a timeout is explained to the player; other failures just free the shop again.
        if (reason == InAppPurchaseManager::TimedOutText) Notice(reason);
        SetShopPanelActive(true, 1.0f);
    });
    // A deferred purchase counts as finished for the shop: the player is told and the body is
    // freed, although the goods have not been granted by this event.
    manager->PurchaseDeferred.Subscribe(*this, [this](IAPInGameProductID) {
        Notice(InAppPurchaseManager::DeferredText);
        SetShopPanelActive(true, 1.0f);
    });
    manager->ResourcePurchased.Subscribe(*this, [this](IAPInGameProductID, int amount, CollectableType type) {
        Notice("+" + std::to_string(amount) + " " + Icon(type));
    });
    manager->HeroCardPurchased.Subscribe(*this, [this](IAPInGameProductID, int amount) {
        Notice("+" + std::to_string(amount) + " hero cards");
    });
    manager->NoAdsPurchased.Subscribe(*this, [this](IAPInGameProductID) { Notice("No more ads!"); });
}

void IAPShopMenu::OnDisable() {
    // Brings back the banner that OnEnable hid, but only when IsSet() says there is an ads service
    // to ask.
    if (Ads::Current().IsSet()) Ads::Current().CallBanner();
    InAppPurchaseManager* manager = InAppPurchaseManager::Instance();
    if (manager == nullptr) return;
    manager->PurchaseStarted.UnsubscribeOwner(this);
    manager->PurchaseSuccess.UnsubscribeOwner(this);
    manager->PurchaseFailed.UnsubscribeOwner(this);
    manager->PurchaseDeferred.UnsubscribeOwner(this);
    manager->ResourcePurchased.UnsubscribeOwner(this);
    manager->HeroCardPurchased.UnsubscribeOwner(this);
    manager->NoAdsPurchased.UnsubscribeOwner(this);
}

void IAPShopMenu::SetShopPanelActive(bool active, float delay) {
    // The newest request always wins. Without this, a release still waiting from an earlier
    // purchase could unlock the shop in the middle of the next one.
    _interactableCall.Cancel();
    if (delay <= 0.0f) {
        if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetInteractable(active);
        return;
    }
    // The delayed call keeps a handle to the group and not the menu, so it does nothing if the
    // body is destroyed first.
    engine::Handle<engine::ui::CanvasGroup> group = _canvasGroup;
    _interactableCall = engine::DelayedCall::After(delay, [group, active] {
        if (engine::ui::CanvasGroup* g = group.Get()) g->SetInteractable(active);
    }, true);
}

bool IAPShopMenu::IsShopInteractable() const {
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    // Without a canvas group nothing can block the shop, so it counts as usable.
    return group == nullptr || group->Interactable();
}

// Asks the sub panels in the order they were built and returns the first card found; null when no
// panel has one for this product.
engine::ui::RectTransform* IAPShopMenu::GetRectTransform(IAPInGameProductID id) const {
    for (const auto& handle : subPanels)
        if (const IAPShopSubPanel* panel = handle.Get())
            if (RectTransform* rect = panel->CardOf(id)) return rect;
    return nullptr;
}

void IAPShopMenu::Notice(const std::string& text) {
    engine::ui::Text* notice = noticeText.Get();
    if (notice == nullptr) return;
    notice->SetText(text);
    notice->GetGameObject().SetActive(true);
    // Drops the previous notice's timer, so the new text gets its full two seconds: notices at 0 s
    // and 1.5 s hide the line at 3.5 s. There is one line only, so a new text replaces the old at
    // once.
    _noticeCall.Cancel();
    engine::Handle<engine::ui::Text> handle(notice);
    _noticeCall = engine::DelayedCall::After(2.0f, [handle] {
        if (engine::ui::Text* t = handle.Get()) t->GetGameObject().SetActive(false);
    }, true);
}
