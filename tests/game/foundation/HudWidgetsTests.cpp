// The HUD as a player reads it: counters that follow the wallet, price buttons that are pressable only when
// the wallet pays in full, the warning line, health bars over units and the menu buttons that appear as they
// unlock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableManager.h"
#include "foundation/Damageable.h"
#include "foundation/DamageableHealthBar.h"
#include "foundation/MenuManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/ResourceUI.h"
#include "foundation/StatsController.h"
#include "foundation/UnlockableMenuButton.h"
#include "foundation/hud/HealthBarLayer.h"
#include "foundation/hud/HudBuilder.h"
#include "foundation/hud/ResourceBuyButton.h"
#include "foundation/hud/WarningManager.h"
#include "foundation/menus/MenuContent.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "support/TempDataDir.h"

namespace {

// Wallet and catalogue sit as two components on one "Managers" object, and the fixture keeps plain
// pointers to them without owning them. Tests change the balance through the wallet and then check
// that the widgets followed.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        auto& root = engine::GameObject::Create("Managers");
        catalogue = &root.AddComponent<CollectableManager>();
        // One catalogue entry per collectable type has to exist before a test calls Counter(),
        // which dereferences the lookup result unchecked.
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData data;
            data.collectableType = static_cast<CollectableType>(i);
            catalogue->collectableDatas.push_back(data);
        }
        wallet = &root.AddComponent<ResourceManager>();
        std::vector<ResourceAmountPair> empty;
        wallet->LoadCurrentResources(&empty);
        // Asking for 1 << 30 of a type with false as the last argument drains what is there
        // instead of refusing. It gives each test a zero balance to start from; the
        // rewarded-button test, for one, expects 0 coins without having set them.
        for (auto& data : catalogue->collectableDatas) wallet->TryTakeResources(data.collectableType, 1 << 30, false);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Steps whole frames of 1/60 s. The 1e-4 slack keeps rounding in the running sum from adding a
    // frame: Run(0.2f) gives 12 frames and Run(1.0f / 60.0f) exactly one, which the health bar
    // table further down relies on.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) runtime.Step(1.0f / 60.0f);
    }
    int Coins() const { return wallet->GetResourceAmount(CollectableType::Coin); }
    // Replaces the balance instead of adding to it. Without the drain, 9 coins set after 10 would
    // leave 19, and the "one short" case would be able to pay.
    void SetCoins(int amount) {
        wallet->TryTakeResources(CollectableType::Coin, 1 << 30, false);
        wallet->AddResource(CollectableType::Coin, amount, true, false);
    }

    // Builds the smallest working counter: a root rect, a child text for the amount and the
    // component wired to both its type and that text. The name is not decoration, because the key
    // a counter is saved under starts with it. The last step puts the counter into its type's
    // catalogue entry.
    ResourceUI& Counter(const std::string& name, CollectableType type) {
        engine::ui::RectTransform& rect = engine::ui::RectTransform::Create(name);
        auto& text = engine::ui::RectTransform::Create("Amount", &rect).GetGameObject().AddComponent<engine::ui::Text>();
        auto& counter = rect.GetGameObject().AddComponent<ResourceUI>();
        counter.collectableType = type;
        counter.amountText.Reset(&text);
        catalogue->GetCollectableDataFromType(type)->ui.Reset(&counter);
        return counter;
    }

    // The engine button and the buy component share one object, and the button handle is set
    // before the price. Each call makes another object, so buttons from earlier calls stay in the
    // scene and go on reacting to the wallet.
    ResourceBuyButton& BuyButton(int price) {
        engine::GameObject& object = engine::GameObject::Create("Buy");
        auto& button = object.AddComponent<engine::ui::Button>();
        auto& buy = object.AddComponent<ResourceBuyButton>();
        buy.button.Reset(&button);
        buy.SetNeededResource({CollectableType::Coin, price}, false);
        return buy;
    }

    // A member of the fixture, so it is constructed before SetUp creates the first object.
    engine::Runtime runtime;
    CollectableManager* catalogue = nullptr;
    ResourceManager* wallet = nullptr;
};

TEST_F(HudTest, ACounterCountsToTheWalletAndATakeMidCountTurnsItAround) {
    ResourceUI& counter = Counter("CoinCounter", CollectableType::Coin);
    counter.countDuration = 0.4f;
    counter.useTextAtlasIcon = true;
    // Starts the count from a known 0, with a frame run before the first gain arrives.
    counter.SetIconAndAmount({CollectableType::Coin, 0});
    runtime.Step(1.0f / 60.0f);

    wallet->AddResource(CollectableType::Coin, 100, true, false);
    // 12 frames are 0.2 s, half of the 0.4 s countDuration, so the number must lie strictly
    // between 0 and 100.
    Run(0.2f);
    EXPECT_GT(counter.ShownAmount(), 0);
    EXPECT_LT(counter.ShownAmount(), 100);  // still counting
    // The target drops from 100 to 30 while the count is still running. The 0.5 s that follow are
    // longer than countDuration, so the number has to settle on exactly 30 and not stop at 100 or
    // at a value between.
    wallet->TryTakeResources(CollectableType::Coin, 70, true);
    Run(0.5f);
    EXPECT_EQ(counter.ShownAmount(), 30);
    // The coin's inline icon stands in front of the amount.
    EXPECT_EQ(counter.amountText->GetText(), "<sprite=3>30");
}

TEST_F(HudTest, AStorageCounterShowsItsFillAndMarksItFullAtOne) {
    ResourceUI& counter = Counter("WoodCounter", CollectableType::Wood);
    engine::ui::RectTransform& barRect = engine::ui::RectTransform::Create("Fill");
    auto& bar = barRect.GetGameObject().AddComponent<engine::ui::Image>();
    engine::GameObject& full = engine::GameObject::Create("Max");
    counter.SetFillAmount(0.5f);  // no fill yet: ignored
    counter.fill.Reset(&bar);
    counter.fullRoot.Reset(&full);
    counter.SetFillAmount(1.0f);
    EXPECT_TRUE(full.ActiveSelf());
    EXPECT_EQ(bar.GetColor(), counter.fullColor);
    // Dropping back from full is the telling half: a widget that can switch the full mark and
    // colour on but not off again would pass the checks at 1.0 and fail here.
    counter.SetFillAmount(0.7f);
    EXPECT_FALSE(full.ActiveSelf());
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.7f);
    EXPECT_EQ(bar.GetColor(), counter.normalColor);
}

TEST_F(HudTest, ACounterHiddenUntilEarnedShowsWithTheFirstGainAndRemembersItUnderAnyName) {
    testsupport::TempDataDir dir;
    auto store = std::make_unique<engine::SettingsStore>();
    ASSERT_TRUE(store->Open(dir.Path()));
    // The store is handed over as a raw pointer while the unique_ptr keeps ownership, so it must
    // stay alive for as long as it is the main one.
    engine::SettingsStore::SetMain(store.get());
    // A name that would break a statement it was pasted into.
    ResourceUI& counter = Counter("Red'); DROP TABLE settings;--", CollectableType::RedCrystal);
    // Set before the first frame, by the end of which the counter must have hidden itself.
    counter.hideUntilAnyEarned = true;
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(counter.GetGameObject().ActiveSelf());

    wallet->AddResource(CollectableType::Coin, 5, true, false);
    EXPECT_FALSE(counter.GetGameObject().ActiveSelf());  // another type's gain
    // The counter's object is inactive when this gain arrives and no frame runs before the checks.
    // It therefore has to hear the wallet while hidden, show itself inside this call and put up
    // "2" at once instead of counting up to it.
    wallet->AddResource(CollectableType::RedCrystal, 2, true, true);
    EXPECT_TRUE(counter.GetGameObject().ActiveSelf());
    EXPECT_EQ(counter.amountText->GetText(), "2");
    ASSERT_TRUE(store->Flush());

    auto reopened = std::make_unique<engine::SettingsStore>();
    // The main pointer is cleared before the store it points to is destroyed. Only then is the
    // folder opened again by a second store, so the value read below can have come only from what
    // Flush wrote and not from memory.
    engine::SettingsStore::SetMain(nullptr);
    store.reset();
    ASSERT_TRUE(reopened->Open(dir.Path()));
    // The key is the object's name followed by "AnyEarned", and its quote, bracket and semicolon
    // must come back unchanged.
    EXPECT_EQ(reopened->GetInt("Red'); DROP TABLE settings;--AnyEarned"), 1);
    EXPECT_GT(reopened->KeysWithPrefix("").size(), 0u);
}

TEST_F(HudTest, APriceButtonIsPressableOnlyWhenItsConditionsPassAndTheWalletPays) {
    // Each row is judged against a price of 10. Conditions combine as "at least one is true":
    // {false, true} passes, {false} blocks the button although 50 coins would pay, and an empty
    // list blocks nothing. A rewarded button leaves the wallet out of the decision, so it is
    // available with 0 coins.
    struct Case {
        const char* what;
        int coins;
        bool rewarded;
        std::vector<bool> conditions;
        bool available;
    } cases[] = {
        {"exactly the price", 10, false, {}, true},
        {"one short", 9, false, {}, false},
        {"rewarded with an empty wallet", 0, true, {}, true},
        {"its one condition false", 50, false, {false}, false},
        {"any condition true", 50, false, {false, true}, true},
    };
    for (const Case& c : cases) {
        SetCoins(c.coins);
        ResourceBuyButton& buy = BuyButton(10);
        buy.isRewarded = c.rewarded;
        for (bool condition : c.conditions) buy.AddAvailabilityCheckPredicate([condition] { return condition; });
        // The rewarded flag and the conditions are set after BuyButton has already given the
        // price, so the button has to be asked to judge itself again before its state is read.
        buy.CheckIfAvailable();
        EXPECT_EQ(buy.IsAvailable(), c.available) << c.what;
        // The engine button must agree with the component's own answer, since it is what the
        // player presses.
        EXPECT_EQ(buy.button->Interactable(), c.available) << c.what;
    }
}

TEST_F(HudTest, APressPaysTheWholePriceOrNothingAndTheOtherButtonsFollowTheWallet) {
    SetCoins(15);
    ResourceBuyButton& first = BuyButton(10);
    ResourceBuyButton& second = BuyButton(10);
    int bought = 0;
    first.OnBought.Subscribe([&bought] { ++bought; });
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(second.IsAvailable());

    // 15 - 10 leaves 5, less than either button's price. No frame runs between the press and the
    // checks, so paying, announcing the purchase and refreshing both buttons must be finished when
    // Press returns.
    EXPECT_TRUE(first.button->Press());
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_FALSE(second.IsAvailable());  // the take announced the new balance
    EXPECT_FALSE(first.IsAvailable());

    // A press the wallet cannot pay in full (from code, past the dull button) takes nothing and buys nothing.
    first.OnClicked();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Coins(), 5);

    // 5 + 5 is exactly the price again. The test does not call CheckIfAvailable here, so the
    // second button can come back only by listening to the wallet.
    wallet->AddResource(CollectableType::Coin, 5, true, false);
    EXPECT_TRUE(second.IsAvailable());
}

TEST_F(HudTest, ARewardedButtonBuysOnlyWhenTheAdWasWatched) {
    ResourceBuyButton& buy = BuyButton(10);
    buy.isRewarded = true;
    int bought = 0;
    buy.OnBought.Subscribe([&bought] { ++bought; });
    buy.OnClicked();  // no ad facade in this scene: refused, nothing granted
    bool watched = false;
    // The hook answers within the same call and reads watched by reference, so flipping the
    // variable changes the outcome of the next click without installing another hook.
    buy.showRewarded = [&watched](std::function<void()> onWatched, std::function<void(const std::string&)> onFailed) {
        if (watched) onWatched();
        else onFailed("closed early");
    };
    buy.OnClicked();
    // Covers both earlier clicks: the one without a hook and the one whose ad was closed early.
    EXPECT_EQ(bought, 0);
    watched = true;
    buy.OnClicked();
    EXPECT_EQ(bought, 1);
    // The wallet was empty all along, so the purchase neither needed coins nor pushed the balance
    // below zero.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(HudTest, ASecondWarningReplacesTheFirstAndGetsItsFullHold) {
    engine::ui::RectTransform& hud = engine::ui::RectTransform::Create("HUD");
    WarningManager& warnings = WarningManager::Create(hud);
    warnings.defaultShowDuration = 1.0f;
    WarningMessage& line = *warnings.warningMessage;
    // On its own this message would be gone after 0.3 + 1.0 + 0.3 = 1.6 s. The second one arrives
    // at 0.8 s and must last until 2.4 s, so a timer left over from the first would hide it too
    // early.
    warnings.ShowMessage("Not enough coins");
    Run(0.8f);
    warnings.ShowMessage("Not enough wood");
    EXPECT_EQ(line.Text(), "Not enough wood");
    // The second message's fade in, hold and fade out: 0.3 + 1.0 + 0.3 s from now.
    Run(1.4f);
    EXPECT_TRUE(line.IsShowing());
    // It is now 2.2 s, about 0.1 s into the 0.3 s fade out, so the line is dimmed but still well
    // above 0.3. The next 0.35 s lead past the end at 2.4 s.
    EXPECT_GT(line.canvasGroup->Alpha(), 0.3f);
    Run(0.35f);
    EXPECT_FALSE(line.IsShowing());
}

class HealthBarTest : public ::testing::Test {
protected:
    // The stats go in before Damageable is added, so the maximum is already there when that
    // component is created. With a maximum of 100, a damage of 30 reads directly as a fill of 0.7.
    engine::GameObject& Unit() {
        engine::GameObject& unit = engine::GameObject::Create("Unit");
        unit.AddComponent<Kelvo::StatsController::StatsController>().stats = {
            Kelvo::StatsController::Stat(Kelvo::StatsController::StatType::MaxHealth, 100.0f)};
        unit.AddComponent<Damageable>();
        return unit;
    }
    engine::Runtime runtime;
};

TEST_F(HealthBarTest, ABarShowsBetweenEmptyAndFullInTheColourOfItsHalf) {
    // The rows pin the edges. A full bar hides only with autoHide, an empty one hides even without
    // it, and exactly 0.5 counts as the upper half while 0.49 takes the lower colour.
    struct Case {
        float norm;
        bool autoHide;
        bool shown;
        bool belowHalf;
    } cases[] = {{1.0f, true, false, false}, {1.0f, false, true, false}, {0.49f, true, true, true},
                 {0.5f, true, true, false},  {0.0f, false, false, false}};
    for (const Case& c : cases) {
        engine::GameObject& unit = Unit();
        DamageableHealthBar& bar = DamageableHealthBar::AttachTo(unit, DamageableHealthBar::Side::Enemy, 2.0f);
        // Overrides what the side chose on attaching, so one side is enough to test both settings.
        bar.autoHide = c.autoHide;
        bar.Set(c.norm);
        EXPECT_EQ(bar.IsShown(), c.shown) << c.norm << " autoHide " << c.autoHide;
        // Colour and fill are compared only for a bar that is up; the test asks nothing of them
        // while it is hidden.
        if (c.shown) {
            EXPECT_EQ(bar.fill->GetColor(), c.belowHalf ? bar.belowHalfColor : bar.aboveHalfColor) << c.norm;
            EXPECT_FLOAT_EQ(bar.fill->FillAmount(), c.norm);
        }
    }
}

TEST_F(HealthBarTest, TheHealthDrivesTheBarAndTheBarGoesWithItsUnit) {
    engine::GameObject& unit = Unit();
    DamageableHealthBar& bar = DamageableHealthBar::AttachTo(unit, DamageableHealthBar::Side::Enemy, 2.0f);
    EXPECT_FALSE(bar.IsShown());  // an enemy at full health
    DamageableHealthBar& hero = DamageableHealthBar::AttachTo(Unit(), DamageableHealthBar::Side::Hero, 2.0f);
    EXPECT_TRUE(hero.IsShown());  // a hero's bar stays up
    EXPECT_EQ(hero.fill->GetColor(), hero.aboveHalfColor);
    // 100 - 30 leaves 70, a fill of 0.7. No frame is stepped before the checks, so the bar must
    // react inside the damage call.
    unit.GetComponent<Damageable>()->ReceiveDamage(30.0f, nullptr, {}, {});
    EXPECT_TRUE(bar.IsShown());
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.7f);
    ASSERT_NE(bar.View(), nullptr);
    // A handle reads as null once its object is destroyed, so the view can still be asked about
    // after the unit is gone, when the plain reference to the bar must not be used any more.
    engine::Handle<engine::GameObject> view(&bar.View()->GetGameObject());

    // A pooled unit put away hides its bar; destroyed, its bar goes too.
    unit.SetActive(false);
    EXPECT_FALSE(view->ActiveSelf());
    engine::GameObject::Destroy(&unit);
    // Two frames give the destruction time to pass from the unit to its view; only the state after
    // both is checked.
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(view.Get(), nullptr);
}

TEST(UnlockableMenuButtonTest, ALockedButtonStaysHiddenUntilUnlockedAndThenShowsOnTheUnlockScreen) {
    engine::Runtime runtime;
    engine::GameObject& object = engine::GameObject::Create("Shop");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& unlockable = object.AddComponent<UnlockableMenuButton>();
    unlockable.button.Reset(&button);
    unlockable.ToggleActiveness(false);
    // Asking for a locked button to be shown must have no effect.
    unlockable.ToggleActiveness(true);
    EXPECT_FALSE(object.ActiveSelf());
    std::vector<std::string> shown;
    // Takes the place of the real screen and records the titles, so the comparison below also
    // proves that it was called exactly once.
    unlockable.unlockScreen = [&shown](engine::ui::Button&, const std::string& title) { shown.push_back(title); };
    unlockable.UnlockAndShowInUnlockedScreen("Shop");
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(shown, std::vector<std::string>{"Shop"});
    // Hidden and locked are separate states: an unlocked button can be put away without losing its
    // unlock.
    unlockable.ToggleActiveness(false);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(unlockable.IsUnlocked());
}

} // namespace

namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to 10
// and b starting at 10, 10 < 10 fails. Both axes have to intersect.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudTest, TheHudReportsItsCountersAndPlacesTheQuestPanelClearOfThemOnScreen) {
    engine::Screen::SetSize(540, 960);
    for (auto& data : catalogue->collectableDatas) data.name = "Type" + std::to_string(static_cast<int>(data.collectableType));
    auto& menus = engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
    UiRoot& ui = UiScene::Build(menus, nullptr, MenuContent{});
    HudBuilder::Build(ui);
    engine::ui::RectTransform& panel = engine::ui::RectTransform::Create("QuestPanel", ui.hudRoot.Get());
    // 620 is more than the 540 pixels of the screen. Placed unscaled from the left edge the panel
    // would end at 620, which the right-edge check below would catch.
    panel.SetSizeDelta({620.0f, 150.0f});
    // The call gets only the UI root, so it has to find the panel itself; the panel must therefore
    // already hang under hudRoot.
    ASSERT_EQ(HudBuilder::AdoptQuestPanel(ui), &panel);
    wallet->AddResource(CollectableType::Coin, 42, true, false);
    runtime.Step(1.0f / 60.0f);

    engine::OrderedJson report = HudBuilder::Report(&panel);
    ASSERT_EQ(report["counters"].size(), 6u) << report.dump();
    engine::Rect panelRect;
    ASSERT_TRUE(HudBuilder::ScreenRect(panel, panelRect));
    EXPECT_TRUE(report["questPanel"]["shown"].get<bool>());
    // The report carries whole pixels, so the exact position is rounded the same way before
    // comparing.
    EXPECT_EQ(report["questPanel"]["rect"][0].get<int>(), static_cast<int>(std::lround(panelRect.x)));
    EXPECT_LE(panelRect.x + panelRect.width, 540.0f);
    EXPECT_LE(panelRect.y + panelRect.height, 960.0f);
    for (const engine::OrderedJson& counter : report["counters"]) {
        if (counter["type"] == "Coin") {
            EXPECT_EQ(counter["amount"], 42);
        }
        // A counter that is not shown cannot collide with the panel, so its rectangle is not
        // looked at.
        if (!counter["shown"].get<bool>()) continue;
        engine::Rect r(counter["rect"][0].get<float>(), counter["rect"][1].get<float>(), counter["rect"][2].get<float>(),
                       counter["rect"][3].get<float>());
        EXPECT_GT(r.width, 100.0f) << counter.dump();
        EXPECT_FALSE(Overlap(r, panelRect)) << counter.dump();
    }
    // A HUD without a quest panel is a valid input and reports the panel as not shown.
    EXPECT_EQ(HudBuilder::Report(nullptr)["questPanel"]["shown"], false);
}

TEST_F(HudTest, AnEnemysBarComesUpWhenItIsHurtFollowsItOnScreenAndGoesAtFullHealthOrOffCamera) {
    engine::Screen::SetSize(540, 960);
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    // The layer is not handed this camera; the tag is what marks it as the main one.
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // From a height of 14, looking 50 degrees down, the view meets the ground 14 / tan 50°, about
    // 11.7, ahead of z = -12. That is close to the origin, where the units stand.
    cameraObject.GetTransform().SetPositionAndRotation({0.0f, 14.0f, -12.0f}, engine::Quaternion::Euler(50.0f, 0.0f, 0.0f));
    auto& menus = engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
    UiRoot& ui = UiScene::Build(menus, nullptr, MenuContent{});
    HealthBarLayer* layer = HudBuilder::Build(ui).healthBars.Get();
    ASSERT_NE(layer, nullptr);
    auto unitAt = [](engine::Vector3 position) -> engine::GameObject& {
        engine::GameObject& unit = engine::GameObject::Create("Unit");
        unit.GetTransform().SetPosition(position);
        unit.AddComponent<Kelvo::StatsController::StatsController>().stats = {
            Kelvo::StatsController::Stat(Kelvo::StatsController::StatType::MaxHealth, 100.0f)};
        unit.AddComponent<Damageable>();
        return unit;
    };
    engine::GameObject& enemy = unitAt({2.0f, 0.0f, 3.0f});
    DamageableHealthBar& bar = DamageableHealthBar::AttachTo(enemy, DamageableHealthBar::Side::Enemy, 2.0f);
    DamageableHealthBar& hero = DamageableHealthBar::AttachTo(unitAt({-2.0f, 0.0f, 0.0f}), DamageableHealthBar::Side::Hero, 2.0f);
    auto* health = enemy.GetComponent<Damageable>();
    // Where a bar stands: its bottom centre on the screen point above its unit.
    auto expectOverUnit = [&camera](const DamageableHealthBar& b, const char* when) {
        // A failing ASSERT returns from this lambda and not from the test, so the rows after it
        // still run. It is also why the lambda returns nothing.
        ASSERT_NE(b.View(), nullptr) << when;
        EXPECT_TRUE(b.View()->GetGameObject().ActiveSelf()) << when;
        engine::Vector3 want = camera.WorldToScreenPoint(b.GetTransform().Position() + engine::Vector3(0.0f, b.height, 0.0f));
        engine::Vector2 at;
        ASSERT_TRUE(b.View()->GetScreenPosition(at)) << when;
        EXPECT_NEAR(at.x, want.x, 0.5f) << when;
        EXPECT_NEAR(at.y, want.y, 0.5f) << when;
    };
    Run(2.0f / 60.0f);
    EXPECT_FALSE(bar.View()->GetGameObject().ActiveSelf());  // full health: down
    // The one bar counted is the hero's, which stays up at full health.
    EXPECT_EQ(layer->ShownCount(), 1);
    expectOverUnit(hero, "the hero's bar from the start");

    // The rows run in order on the same unit and build on each other. Health goes 100, 70, back to
    // 100, then 40. For "behind the camera", the point 2 above the unit is 12 below and 19 behind
    // the camera, a depth of 12 * 0.77 - 19 * 0.64, about -3, so it must not be drawn although the
    // unit is still hurt.
    struct Row {
        const char* when;
        std::function<void()> change;
        bool up;
    } rows[] = {
        {"hurt", [&] { health->ReceiveDamage(30.0f, nullptr, {}, {}); }, true},
        {"walks", [&] { enemy.GetTransform().SetPosition({-1.0f, 0.0f, 5.0f}); }, true},
        {"the camera pans", [&] { cameraObject.GetTransform().SetPosition({1.5f, 14.0f, -11.0f}); }, true},
        {"healed to full", [&] { health->SetCurrentHealth(health->MaxHealth()); }, false},
        {"walks while down", [&] { enemy.GetTransform().SetPosition({0.0f, 0.0f, 4.0f}); }, false},
        {"hurt again", [&] { health->ReceiveDamage(60.0f, nullptr, {}, {}); }, true},
        {"behind the camera", [&] { enemy.GetTransform().SetPosition({0.0f, 0.0f, -30.0f}); }, false},
        {"back in view", [&] { enemy.GetTransform().SetPosition({1.0f, 0.0f, 2.0f}); }, true},
    };
    for (const Row& row : rows) {
        row.change();
        // Exactly one frame, so a bar that trails its unit or the camera by a frame fails the
        // position check.
        Run(1.0f / 60.0f);
        EXPECT_EQ(bar.View()->GetGameObject().ActiveSelf(), row.up) << row.when;
        if (row.up) expectOverUnit(bar, row.when);
        // The hero stands still, yet its screen point moves when the camera pans, so it is checked
        // again in each row.
        expectOverUnit(hero, row.when);
        EXPECT_EQ(layer->ShownCount(), row.up ? 2 : 1) << row.when;
    }
    // 100 - 60 leaves 40. Had the healing not counted, 70 - 60 would give 0.1.
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f);
}

} // namespace
