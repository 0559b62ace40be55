/*
 * Turns total experience into a level and shows it. currentTotalEXP is the source: UpdateLevel
 * derives currentPlayerLevel from the table and UpdateEXPUIs derives the bar from both, so a
 * change of experience must be followed by these two in that order. The level shown is one higher
 * than the one stored. ApplyContent has to run before Inititalize, which builds the table and
 * hooks into saving; BuildHud supplies the widgets, and without them the numbers still work.
 */
#include "PlayerLevelManager.h"

#include <algorithm>
#include <climits>

#include "SaveManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/NumberFormat.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/utilities/ArrayExtensions.h"
#include "foundation/utilities/FlyingMessageManager.h"

// Copies the settings only; the table keeps its old totals until CalculateRequiredValues runs.
void PlayerLevelManager::ApplyContent(const PlayerLevelContent& content) {
    levelsRequiredEXPCurve = content.levelsRequiredEXPCurve;
    firstLevelRequiredEXP = content.firstLevelRequiredEXP;
    lastLevelRequiredEXP = content.lastLevelRequiredEXP;
    requiredExpPercentageTextFormat = content.requiredExpPercentageTextFormat;
    levelUpPopUpDescriptionFormat = content.levelUpPopUpDescriptionFormat;
}

PlayerLevelManager::Table PlayerLevelManager::BuildTable(const Curve& curve, float first, float last) {
    Table table{};
    for (int k = 0; k < LEVEL_CAP; ++k) {
        int level = k + 1;
        // x runs from 0 for the first entry to 1 for the last. With a range of 100 to 10000, a
        // curve value of 0.5 gives 100 + 0.5 * 9900 = 5050; fractions are cut off.
        float x = static_cast<float>(level - 1) / static_cast<float>(LEVEL_CAP - 1);
        float y = std::clamp(curve.Evaluate(x), 0.0f, 1.0f);
        table[k] = static_cast<int>(first + y * (last - first));
    }
    return table;
}

void PlayerLevelManager::CalculateRequiredValues() {
    calculatedRequiredValues = BuildTable(levelsRequiredEXPCurve, firstLevelRequiredEXP, lastLevelRequiredEXP);
}

void PlayerLevelManager::Inititalize(int currentEXP) {
    CalculateRequiredValues();
    currentTotalEXP = currentEXP < 0 ? 0 : currentEXP;
    UpdateLevel();
    UpdateEXPUIs();
    SaveManager* saveManager = SaveManager::Instance();
    // Without a store, levels still work for the session but are not saved.
    if (saveManager == nullptr) return;
    saveManager->OnBeforeSave.Subscribe(*this, [this] { OnBeforeSave(); });
    _saveManager.Reset(saveManager);
}

void PlayerLevelManager::OnBeforeSave() {
    if (SaveManager* saveManager = _saveManager.Get()) saveManager->state.currentPlayerEXP = currentTotalEXP;
}

// The level is a table index here: below 0 no experience is needed, and above the top the last
// entry repeats. CurrentFraction passes the stored level minus one, which is -1 before the first
// entry is reached.
int PlayerLevelManager::GetRequiredTotalEXPForLevel(int level) const {
    if (level < 0) return 0;
    return calculatedRequiredValues[std::min(level, LEVEL_CAP - 1)];
}

int PlayerLevelManager::GetRequiredEXPDifferenceForNextLevel(int currentLevel) const {
    // The table says nothing beyond its top: there is no next level there.
    if (currentLevel >= LEVEL_CAP) return 0;
    // Before the first entry the span starts at zero experience.
    if (currentLevel <= 0) return calculatedRequiredValues[0];
    return calculatedRequiredValues[currentLevel] - calculatedRequiredValues[currentLevel - 1];
}

int PlayerLevelManager::GetLevelFromEXP(int exp) const {
    return Zubaris::Utilities::ArrayExtensions::BinarySearchClosestBelow(calculatedRequiredValues, exp);
}

float PlayerLevelManager::CurrentFraction() const {
    int span = GetRequiredEXPDifferenceForNextLevel(currentPlayerLevel);
    // No span means the top is reached: the bar shows full, and the division below is avoided.
    if (span <= 0) return 1.0f;
    // With entries 100 and 300 around a total of 150, this is (150 - 100) / 200 = 0.25.
    float f = static_cast<float>(currentTotalEXP - GetRequiredTotalEXPForLevel(currentPlayerLevel - 1)) /
              static_cast<float>(span);
    return std::clamp(f, 0.0f, 1.0f);
}

void PlayerLevelManager::UpdateLevel() {
    currentPlayerLevel = GetLevelFromEXP(currentTotalEXP);
    if (engine::ui::Text* text = levelText.Get()) text->SetText(std::to_string(currentPlayerLevel + 1));
}

void PlayerLevelManager::UpdateEXPUIs() {
    float f = CurrentFraction();
    if (engine::ui::Image* bar = requiredExpBar.Get()) bar->SetFillAmount(f);
    if (engine::ui::Text* text = requiredExpPercentageText.Get())
        text->SetText(NumberFormat::Format(requiredExpPercentageTextFormat, f));
}

void PlayerLevelManager::EarnEXP(int amount, const engine::Transform* earnTarget) {
    EarnEXP(amount, earnTarget != nullptr ? std::optional<engine::Vector3>(earnTarget->Position()) : std::nullopt);
}

void PlayerLevelManager::EarnEXP(int amount, std::optional<engine::Vector3> earnPoint) {
    if (amount <= 0) return;
    int before = currentPlayerLevel;
    // Stops at INT_MAX; the test subtracts because the sum itself could overflow.
    currentTotalEXP = currentTotalEXP > INT_MAX - amount ? INT_MAX : currentTotalEXP + amount;
    UpdateLevel();
    UpdateEXPUIs();
    // Comes after the widget updates, because LevelUp copies the text of levelText. A gain over
    // several levels at once leads to one LevelUp call.
    if (currentPlayerLevel > before) LevelUp(earnPoint);
    if (earnPoint)
        if (auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance())
            messages->ShowFlyingMessage("+" + std::to_string(amount) + " EXP", *earnPoint + engine::Vector3(0, 1, 0),
                                        engine::Color(1, 1, 1, 1), 1.0f);
}

// Sets the total directly, downwards too, and raises no level-up events or pop-up.
void PlayerLevelManager::SetEXP(int newValue) {
    currentTotalEXP = std::max(0, newValue);
    UpdateLevel();
    UpdateEXPUIs();
}

// Earns the whole span, not just the rest of it, so progress carries over: at 40 of a first span
// of 100 the total becomes 140. At the top the span is 0 and EarnEXP does nothing.
void PlayerLevelManager::GainLevel() { EarnEXP(GetRequiredEXPDifferenceForNextLevel(currentPlayerLevel)); }

void PlayerLevelManager::RiseToLevel(int level) {
    // With 100 as the entry at this index and 40 earned, 60 more are granted; a total already
    // there changes nothing.
    int required = GetRequiredTotalEXPForLevel(level);
    if (required > currentTotalEXP) EarnEXP(required - currentTotalEXP);
}

void PlayerLevelManager::LevelUp(std::optional<engine::Vector3> earnPoint) {
    // Listeners get the stored level, one less than the number shown.
    OnLeveledUp.Raise(currentPlayerLevel);
    OnAnyLevelUp.Raise();
    if (engine::ui::RectTransform* flag = levelFlag.Get()) {
        // Ends a spin that is still running, so two tweens do not turn the flag together. 1080
        // degrees are three full turns.
        if (_flagSpin.IsActive()) _flagSpin.Kill(true);
        _flagSpin = engine::Tweens::LocalRotate(flag->GetTransform(), {0.0f, 1080.0f, 0.0f}, 2.0f,
                                                engine::RotateMode::FastBeyond360);
    }
    if (earnPoint)
        if (auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance())
            messages->ShowFlyingMessage("LEVEL UP!", *earnPoint + engine::Vector3(0, 1.2f, 0),
                                        engine::Color(1, 0.9215686f, 0.01568627f, 1), 1.0f);
    if (engine::ui::Text* text = levelUpPopUpLevelText.Get())
        text->SetText(levelText ? levelText->GetText() : std::to_string(currentPlayerLevel + 1));
    if (engine::ui::Text* text = levelUpPopUpDescriptionText.Get())
        text->SetText(NumberFormat::Format(levelUpPopUpDescriptionFormat, currentPlayerLevel + 1));
    // An older routine would hide the pop-up too early: with a second level-up 2 seconds into its
    // wait, only 1 second would remain.
    StopRoutine(_popUpRoutine);
    _popUpRoutine = StartRoutine(RunLevelUpAnimation());
}

engine::Routine PlayerLevelManager::RunLevelUpAnimation() {
    engine::Handle<engine::GameObject> popUp = levelUpPopUp;
    if (engine::GameObject* object = popUp.Get()) object->SetActive(true);
    co_await engine::WaitForSeconds(3.0f);
    // Looked up again because the object may be gone after the wait.
    if (engine::GameObject* object = popUp.Get()) object->SetActive(false);
}

void PlayerLevelManager::BuildHud(UiRoot& ui) {
    engine::ui::RectTransform* hud = ui.hudRoot.Get();
    if (hud == nullptr) return;
    // Top centre: the level flag with the bar to its right.
    engine::ui::RectTransform& strip = engine::ui::RectTransform::Create("PlayerLevel", hud);
    strip.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    strip.SetPivot({0.5f, 1.0f});
    // Right of the frame-rate line, left of the settings button.
    strip.SetAnchoredPosition({110.0f, -30.0f});
    strip.SetSizeDelta({520.0f, 110.0f});
    engine::ui::RectTransform& flag = MenuLayout::Box(strip, "LevelFlag", {-205.0f, 0.0f}, {110.0f, 110.0f});
    MenuLayout::Fill(flag, {0.95f, 0.72f, 0.12f, 1.0f}, false);
    levelFlag.Reset(&flag);
    levelText.Reset(&MenuLayout::Label(flag, "Level", "1", {0.0f, 0.0f}, {110.0f, 110.0f}, 60.0f,
                                       {0.15f, 0.1f, 0.02f, 1.0f}));
    engine::ui::RectTransform& back = MenuLayout::Box(strip, "ExpBar", {60.0f, 0.0f}, {380.0f, 56.0f});
    MenuLayout::Fill(back, {0.0f, 0.0f, 0.0f, 0.55f}, false);
    engine::ui::RectTransform& fillRect = MenuLayout::Box(back, "Fill", {0.0f, 0.0f}, {372.0f, 48.0f});
    auto& fill = MenuLayout::Fill(fillRect, {0.35f, 0.8f, 1.0f, 1.0f}, false);
    // Filled lets the fraction from UpdateEXPUIs cut the bar to part of its width.
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    requiredExpBar.Reset(&fill);
    requiredExpPercentageText.Reset(
        &MenuLayout::Label(back, "Percent", "0%", {0.0f, 0.0f}, {380.0f, 56.0f}, 40.0f, engine::Color::White()));

    // The pop-up under the strip, shown for three seconds of game time on a level-up.
    engine::ui::RectTransform& popUp = MenuLayout::Box(*hud, "LevelUpPopUp", {0.0f, 500.0f}, {760.0f, 300.0f});
    popUp.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    MenuLayout::Fill(popUp, {0.1f, 0.12f, 0.2f, 0.92f}, false);
    MenuLayout::Label(popUp, "Title", "LEVEL UP!", {0.0f, 90.0f}, {700.0f, 100.0f}, 70.0f,
                      {1.0f, 0.9215686f, 0.01568627f, 1.0f});
    levelUpPopUpLevelText.Reset(&MenuLayout::Label(popUp, "Level", "", {0.0f, -10.0f}, {700.0f, 90.0f}, 64.0f));
    levelUpPopUpDescriptionText.Reset(
        &MenuLayout::Label(popUp, "Description", "", {0.0f, -95.0f}, {700.0f, 80.0f}, 42.0f));
    popUp.GetGameObject().SetActive(false);
    levelUpPopUp.Reset(&popUp.GetGameObject());
    // Replaces the starting texts with the current state; Inititalize does the same again if it
    // runs later.
    UpdateLevel();
    UpdateEXPUIs();
}

engine::OrderedJson PlayerLevelManager::Report() const {
    engine::OrderedJson report = engine::OrderedJson::object();
    report["level"] = currentPlayerLevel + 1;
    report["experience"] = currentTotalEXP;
    return report;
}

void PlayerLevelManager::OnDestroy() {
    if (_flagSpin.IsActive()) _flagSpin.Kill(false);
    // The save listener captures this object, so it must be removed before the object goes.
    if (SaveManager* saveManager = _saveManager.Get()) saveManager->OnBeforeSave.UnsubscribeOwner(this);
}
