/*
 * Offers a fresh deal of the pub's cards in return for watching a rewarded ad, up to a daily
 * limit. A click starts the ad, whose success callback redeals, closes the menu and counts the
 * use, while its failure callback writes a message. The counter decides whether the button can be
 * pressed, so the button is refreshed on opening, after a use and when the counter's time is up.
 */
#include "heroes/InstantRefreshMenu.h"

#include "engine/log/Log.h"
#include "foundation/Ads.h"
#include "foundation/DailyRewardedCounter.h"
#include "foundation/RewardedCounterDataController.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "heroes/CharacterRecruitmentMenu.h"

void InstantRefreshMenu::ToggleMenu(bool flag) {
    MenuBehaviour::ToggleMenu(flag);
    if (!flag) return;
    // Clears a failure message left from an earlier try.
    if (engine::ui::Text* text = messageText.Get()) text->SetText("");
    RefreshButton();
}

void InstantRefreshMenu::RefreshButton() {
    engine::ui::Button* button = rewardedRefreshButton.Get();
    DailyRewardedCounter* counter = dailyRewardedCounter.Get();
    if (button == nullptr) return;
    // With maxCount 3 the button works at counts 0 to 2 and is off at 3. A missing data controller
    // counts as a limit of 0, and a missing counter also turns it off.
    const bool available = counter != nullptr && counter->GetCurrentCount() < (counter->DataController() != nullptr
                                                                                    ? counter->DataController()->maxCount
                                                                                    : 0);
    button->SetInteractable(available);
}

void InstantRefreshMenu::OnRewardedRefreshClicked() {
    engine::ui::Button* button = rewardedRefreshButton.Get();
    CharacterRecruitmentMenu* pub = recruitmentMenu.Get();
    // RefreshButton looks at the daily count alone, so whether the pub can redeal is asked here,
    // before an ad is spent.
    if (button == nullptr || !button->IsInteractable() || pub == nullptr || !pub->CanRedealNow()) return;
    // The ad answers later, when this menu may be gone, so both callbacks go through a handle.
    engine::Handle<InstantRefreshMenu> self(this);
    Ads::Current().ShowRewarded(
        [self] {
            if (InstantRefreshMenu* menu = self.Get()) menu->OnRewardedWatched();
        },
        [self](const std::string& reason) {
            engine::Log::Info("InstantRefreshMenu: the rewarded redeal gave nothing: " + reason);
            if (InstantRefreshMenu* menu = self.Get())
                if (engine::ui::Text* text = menu->messageText.Get()) text->SetText("No ad right now, try again later");
        });
}

void InstantRefreshMenu::OnRewardedWatched() {
    // Asked again because the pub may have changed while the ad ran. Closing and counting below
    // happen either way.
    if (CharacterRecruitmentMenu* pub = recruitmentMenu.Get(); pub != nullptr && pub->CanRedealNow()) {
        pub->OnRefreshedPub.Raise();
        pub->TriggerSetupCards();
    }
    if (IsOpen()) CloseMenu();
    // Counted before the refresh, so the button is judged by the new count.
    if (DailyRewardedCounter* counter = dailyRewardedCounter.Get()) counter->RewardedClicked();
    RefreshButton();
}

InstantRefreshMenu& InstantRefreshMenu::Build(UiRoot& ui, CharacterRecruitmentMenu& pub, int maxCount) {
    // The counter comes first: the widget beside it takes it when it is created.
    InstantRefreshMenu& menu = ui.AddMenu<InstantRefreshMenu>("InstantRefreshMenu");
    menu.isAdditiveMenu = true;
    engine::GameObject& object = menu.GetGameObject();
    // The data controller and its limit are in place before the counter is added, so the counter
    // can find them from its creation on.
    auto& data = object.AddComponent<RewardedCounterDataController>();
    data.maxCount = maxCount;
    auto& counter = object.AddComponent<DailyRewardedCounter>();
    menu.dailyRewardedCounter.Reset(&counter);
    engine::Handle<InstantRefreshMenu> self(&menu);
    // Lets a menu left open enable its button again without being reopened.
    counter.timeUp.Subscribe(menu, [self] {
        if (InstantRefreshMenu* m = self.Get()) m->RefreshButton();
    });
    menu.recruitmentMenu.Reset(&pub);

    const MenuEntry entry = ui.content.EntryOr("InstantRefreshMenu");
    engine::ui::RectTransform& panel = MenuLayout::Box(UiRoot::RectOf(menu), "Panel", {0.0f, 0.0f}, {860.0f, 700.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    MenuLayout::Label(panel, "Title", entry.title, {0.0f, 250.0f}, {800.0f, 100.0f}, 64.0f, {1.0f, 0.85f, 0.25f, 1.0f});
    MenuLayout::Label(panel, "Message", entry.message, {0.0f, 130.0f}, {780.0f, 120.0f}, 44.0f);
    engine::ui::Button& watch = MenuLayout::MakeButton(panel, "Watch", entry.confirmText, {0.0f, -20.0f}, {560.0f, 130.0f},
                                                       MenuLayout::ConfirmColor());
    menu.rewardedRefreshButton.Reset(&watch);
    watch.OnClick().Subscribe(menu, [self] {
        if (InstantRefreshMenu* m = self.Get()) m->OnRewardedRefreshClicked();
    });
    // The counter gets its own labels for uses left and countdown; both start empty.
    counter.doUseRewardedLeftText = true;
    counter.rewardedLeftText.Reset(&MenuLayout::Label(panel, "UsesLeft", "", {0.0f, -110.0f}, {600.0f, 56.0f}, 38.0f));
    counter.counterText.Reset(&MenuLayout::Label(panel, "Countdown", "", {0.0f, -160.0f}, {600.0f, 56.0f}, 36.0f));
    // Kept apart from the fixed "Message" text above: this one shows why an ad failed.
    menu.messageText.Reset(&MenuLayout::Label(panel, "Why", "", {0.0f, -205.0f}, {780.0f, 56.0f}, 36.0f, {1.0f, 0.6f, 0.5f, 1.0f}));
    engine::ui::Button& close =
        MenuLayout::MakeButton(panel, "Close", entry.closeText, {0.0f, -285.0f}, {340.0f, 100.0f}, MenuLayout::CancelColor());
    menu.closeButtons.emplace_back(&close);
    // The pub's button becomes this menu's opener, so the pub's screen has to be built first.
    if (engine::ui::Button* open = pub.instantRefreshButton.Get()) menu.openButtons.emplace_back(open);
    return menu;
}
