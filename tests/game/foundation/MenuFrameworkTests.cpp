// The menu stack as players meet it: which menus stay open, when hero input comes back, how menus fade and
// slide on real time, and what the HUD buttons look like after a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/UnlockableMenuButton.h"
#include "foundation/menus/DialogBoxMenu.h"
#include "foundation/menus/GameOverMenu.h"
#include "foundation/menus/MenuContent.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "support/LogLines.h"

namespace {

// Builds a game manager, a menu manager and a UI whose content lists the menus by name; a test
// then adds the menus it needs. The two game hooks write into heroInput and resets, so a test can
// check the order and number of the calls and not just the final state.
class MenuFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game->setHeroInput = [this](bool on) { heroInput.push_back(on); };
        game->teleportToBase = [this] {
            ++resets;
            return true;
        };
        menus = &engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
        MenuContent content;
        // The entries must be in the content before UiScene::Build receives it, and tests add
        // their menus under these same names. "Over" is the additive one; A and B replace what is
        // open.
        for (const char* name : {"A", "B"}) content.menus.push_back(Entry(name, false, MenuEntry::Transition::None));
        content.menus.push_back(Entry("Over", true, MenuEntry::Transition::None));
        content.menus.push_back(Entry("Fade", false, MenuEntry::Transition::Fade));
        content.menus.push_back(Entry("Slide", false, MenuEntry::Transition::FromOutOfView));
        content.menus.push_back(Entry("GameOver", false, MenuEntry::Transition::None));
        ui = &UiScene::Build(*menus, game, content);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    static MenuEntry Entry(const char* name, bool additive, MenuEntry::Transition transition) {
        MenuEntry entry;
        entry.name = name;
        entry.additive = additive;
        entry.transition = transition;
        // Both durations are 0.3 s, so the Run(0.45f) calls below outlast a whole transition.
        entry.openDuration = 0.3f;
        entry.closeDuration = 0.3f;
        return entry;
    }
    MenuBehaviour& Add(const char* name) { return ui->AddMenu<MenuBehaviour>(name); }
    // Real seconds of frames, whatever the time scale.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) runtime.Step(1.0f / 60.0f);
    }
    bool Shown(const MenuBehaviour& menu) const { return menu.GetGameObject().ActiveSelf(); }

    engine::Runtime runtime;
    GameManager* game = nullptr;
    MenuManager* menus = nullptr;
    UiRoot* ui = nullptr;
    std::vector<bool> heroInput;
    int resets = 0;
};

TEST_F(MenuFrameworkTest, ANormalMenuReplacesTheOpenOnesAndAnAdditiveOneStacksUntilTheLastCloseGivesInputBack) {
    MenuBehaviour& a = Add("A");
    MenuBehaviour& b = Add("B");
    MenuBehaviour& over = Add("Over");
    // Comes after the menus have been added, as in the other tests here.
    menus->Initialize(nullptr);

    a.OpenMenu();
    EXPECT_EQ(game->gameplayState, GameplayState::UI);
    b.OpenMenu();
    EXPECT_FALSE(a.IsOpen());
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(b.IsOpen());
    EXPECT_EQ(game->gameplayState, GameplayState::UI);
    ASSERT_EQ(menus->OpenMenus().size(), 1u);

    over.OpenMenu();
    over.OpenMenu();  // an open menu is never pushed twice
    EXPECT_TRUE(b.IsOpen());
    ASSERT_EQ(menus->OpenMenus().size(), 2u);
    // A close button of the menu below closes the top one.
    b.CloseMenu();
    EXPECT_FALSE(over.IsOpen());
    EXPECT_TRUE(b.IsOpen());
    EXPECT_EQ(game->gameplayState, GameplayState::UI);
    b.CloseMenu();
    EXPECT_EQ(game->gameplayState, GameplayState::Game);
    EXPECT_TRUE(menus->OpenMenus().empty());
    b.CloseMenu();  // nothing open: nothing happens
    // Opening A takes input away. Switching to B closes A first, which gives input back, and then
    // takes it again. "Over" adds nothing on opening or closing because B is open beneath it, and
    // the last close gives input back.
    EXPECT_EQ(heroInput, (std::vector<bool>{false, true, false, true}));
}

TEST_F(MenuFrameworkTest, ButtonsOpenAndCloseTheirMenuOnlyOnceTheMenusAreInitialised) {
    MenuBehaviour& a = Add("A");
    engine::ui::RectTransform& hud = *ui->hudRoot;
    auto& open = MenuLayout::MakeButton(hud, "Open", "Open", {0, 0}, {100, 100}, engine::Color::White());
    auto& close = MenuLayout::MakeButton(UiRoot::RectOf(a), "Close", "Close", {0, 0}, {100, 100}, engine::Color::White());
    // The buttons are listed before Initialize, which is what connects them; until then the press
    // below does nothing.
    a.openButtons.emplace_back(&open);
    a.closeButtons.emplace_back(&close);
    open.Press();
    EXPECT_FALSE(a.IsOpen());
    // Since an open menu is not pushed twice, a doubled listener would leave no trace in the
    // stack. The log is counted instead, where a second OpenMenu call could show up.
    testsupport::LogLines log;
    menus->Initialize(nullptr);
    menus->Initialize(nullptr);  // a second start-up adds no second listener
    open.Press();
    EXPECT_TRUE(a.IsOpen());
    EXPECT_EQ(log.Count("OpenMenuA"), 1);
    close.Press();
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(menus->OpenMenus().empty());
}

TEST_F(MenuFrameworkTest, MenusFadeAndSlideOnRealTimeAndAClosedSlidingMenuIsHidden) {
    MenuBehaviour& fade = Add("Fade");
    MenuBehaviour& slide = Add("Slide");
    engine::ui::RectTransform& rect = UiRoot::RectOf(slide);
    // Read before Initialize, which moves the closed menu out of view; afterwards the resting
    // place could not be read from the rect.
    const engine::Vector2 rest = rect.AnchoredPosition();
    menus->Initialize(nullptr);
    EXPECT_NE(rect.AnchoredPosition(), rest) << "a closed sliding menu waits out of view";
    // A panel that slows the game to a near stop must not stretch the fades to hours.
    engine::Time::SetTimeScale(0.0001f);
    fade.OpenMenu();
    auto* group = fade.GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // No frame has run since the opening, so the fade must start from 0 at once and not flash the
    // menu at full strength.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // At this time scale 0.45 s of frames are only 0.000045 s of game time. A fade on game time
    // would have barely begun.
    Run(0.45f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    fade.CloseMenu();
    EXPECT_TRUE(Shown(fade));  // fading out
    Run(0.45f);
    EXPECT_FALSE(Shown(fade));

    slide.OpenMenu();
    Run(0.45f);
    EXPECT_EQ(rect.AnchoredPosition(), rest);
    slide.CloseMenu();
    Run(0.45f);
    EXPECT_FALSE(Shown(slide)) << "a closed menu that slid away must not stay visible and pressable";
    EXPECT_NE(rect.AnchoredPosition(), rest);
    // The second opening must end at the same resting place, so the slide cannot take the spot
    // where the closed menu was parked as its new target.
    slide.OpenMenu();
    Run(0.45f);
    EXPECT_TRUE(Shown(slide));
    EXPECT_EQ(rect.AnchoredPosition(), rest);
}

TEST_F(MenuFrameworkTest, TheGameOverPanelSendsTheSquadHomeOneGameSecondAfterItOpens) {
    GameOverMenu& over = GameOverMenu::Build(*ui);
    menus->Initialize(nullptr);
    // At half speed the first 1.5 s give 0.75 s of game time and the further 0.6 s bring it to
    // 1.05 s, just past the one second. Unlike the fades, this delay follows the time scale.
    engine::Time::SetTimeScale(0.5f);
    over.OpenMenu();
    Run(1.5f);  // 0.75 s of game time
    EXPECT_EQ(resets, 0);
    Run(0.6f);
    EXPECT_EQ(resets, 1);
}

TEST_F(MenuFrameworkTest, TheDialogClosesBeforeItRunsTheChosenCallback) {
    DialogBoxMenu& dialog = DialogBoxMenu::Build(*ui);
    menus->Initialize(nullptr);
    std::vector<std::string> calls;
    // The callback notes whether the dialog is still open at the moment it runs, so the wrong
    // order would leave "open" in the list.
    dialog.SetAndShow({"Teleport", "Go there?", "Go", "Stay"}, [&] { calls.push_back(dialog.IsOpen() ? "open" : "confirm"); },
                      nullptr);
    EXPECT_EQ(dialog.headerText->GetText(), "Teleport");
    EXPECT_EQ(dialog.confirmText->GetText(), "Go");
    dialog.cancelButton->Press();  // no cancel callback: only closes
    EXPECT_FALSE(dialog.IsOpen());
    dialog.SetAndShow({"Teleport", "Go there?", "Go", "Stay"}, [&] { calls.push_back(dialog.IsOpen() ? "open" : "confirm"); },
                      nullptr);
    dialog.confirmButton->Press();
    // One entry, not two: the callback given to the cancelled dialog must not run later with the
    // second one.
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm"}));
    EXPECT_EQ(game->gameplayState, GameplayState::Game);
}

TEST_F(MenuFrameworkTest, AFirstRunHidesTheHudButtonsAndARecordUnlocksOnlyWhatItSaved) {
    std::vector<UnlockableMenuButton*> buttons;
    for (int i = 0; i < MenuManager::ButtonCount; ++i) {
        buttons.push_back(&engine::GameObject::Create("Button").AddComponent<UnlockableMenuButton>());
        // The buttons go into the slots in enum order, so an index into the vector is also a
        // ButtonSlot, as the checks below assume.
        menus->Button(static_cast<MenuManager::ButtonSlot>(i)).Reset(buttons.back());
    }
    // A null record stands for a first run, with nothing unlocked.
    menus->Initialize(nullptr);
    for (UnlockableMenuButton* button : buttons) EXPECT_FALSE(button->isShown);

    PDMenuManager record;
    record.shopButtonUnlocked = true;
    menus->Initialize(&record);
    EXPECT_TRUE(buttons[MenuManager::Shop]->isUnlocked);
    // Looks at the slots before Shop; none of them was saved as unlocked, so none may be shown.
    for (int i = 0; i < MenuManager::Shop; ++i) EXPECT_FALSE(buttons[i]->isShown);

    // A button that is not built keeps its saved flag in the next save.
    menus->mapButton.Reset();
    record.mapButtonUnlocked = true;
    menus->Initialize(&record);
    // With the map slot empty there is no button to ask, so the flag has to be carried over from
    // the loaded record. Otherwise the next save would lose the unlock.
    EXPECT_TRUE(menus->SaveRecord().mapButtonUnlocked);
    EXPECT_TRUE(menus->SaveRecord().shopButtonUnlocked);
    EXPECT_FALSE(menus->SaveRecord().heroSelectButtonUnlocked);
}

TEST(MenuContent, NamesTheFileAndFieldOfABadEntry) {
    // Three mistakes in two entries: an unknown transition, a repeated name and a negative
    // duration. One read has to report them all instead of stopping at the first.
    engine::OrderedJson json = engine::OrderedJson::parse(
        R"({"menus": [{"name": "A", "transition": "spin"}, {"name": "A", "openDuration": -1}]})");
    MenuContent content;
    std::vector<std::string> errors;
    EXPECT_FALSE(MenuContent::Read(json, "menus.json", content, errors));
    std::string all;
    // The messages are joined into one text, so neither their order nor their exact wording is
    // fixed by the test.
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find("menus.json"), std::string::npos) << all;
    EXPECT_NE(all.find("transition"), std::string::npos) << all;
    EXPECT_NE(all.find("listed twice"), std::string::npos) << all;
    EXPECT_NE(all.find("openDuration"), std::string::npos) << all;
}

} // namespace
