#pragma once
// The player's total experience and the level derived from it through a table of 60 required totals
// (content/player_level.json). It drives the HUD's level flag, experience bar and percentage, the
// level-up pop-up and floating texts, and raises the level-up events that buildings, quests and the
// daily gift listen to. Levels count from 0 inside the game and are shown as that number + 1.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonSerializer.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Curve.h"
#include "foundation/PlayerLevelContent.h"
#include "foundation/Singleton.h"

class SaveManager;
class UiRoot;

class PlayerLevelManager : public Singleton<PlayerLevelManager> {
public:
    static constexpr int LEVEL_CAP = 60;
    using Table = std::array<int, LEVEL_CAP>;

    /// The level index, 0-based (shown + 1); from 0 up to LEVEL_CAP at the top of the table.
    int currentPlayerLevel = 0;
    Curve levelsRequiredEXPCurve = Curve::Linear();
    float firstLevelRequiredEXP = 100.0f;
    float lastLevelRequiredEXP = 10000.0f;

    // The HUD (built by BuildHud; each may be none).
    engine::Handle<engine::ui::Text> requiredExpPercentageText;
    std::string requiredExpPercentageTextFormat = "{0:P0}";
    engine::Handle<engine::ui::Image> requiredExpBar;
    engine::Handle<engine::ui::RectTransform> levelFlag;
    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::GameObject> levelUpPopUp;
    engine::Handle<engine::ui::Text> levelUpPopUpLevelText;
    engine::Handle<engine::ui::Text> levelUpPopUpDescriptionText;
    std::string levelUpPopUpDescriptionFormat = "You reached level {0}!";

    /// The new level index (0-based) after a level-up, once per EarnEXP however many levels it rose.
    engine::Event<int> OnLeveledUp;
    engine::Event<> OnAnyLevelUp;

    /// Entry k: the total at which the level index becomes k + 1.
    Table calculatedRequiredValues{};

    /// Takes the content's curve, range and formats (before Inititalize).
    void ApplyContent(const PlayerLevelContent& content);
    /// Start-up (called once by the game root): builds the table, takes the saved total without level-up
    /// effects and subscribes its save listener.
    void Inititalize(int currentEXP);
    /// Listener of SaveManager::OnBeforeSave: SaveState.currentPlayerEXP = the total.
    void OnBeforeSave();

    /// Adds experience (0 or less does nothing); a rise of one or more levels runs the level-up once.
    /// With a point, "+{amount} EXP" floats one unit above it (and "LEVEL UP!" 1.2 above on a level-up).
    void EarnEXP(int amount, std::optional<engine::Vector3> earnPoint = std::nullopt);
    void EarnEXP(int amount, const engine::Transform* earnTarget);
    /// Sets the total; no events.
    void SetEXP(int newValue);
    /// Adds the size of the current level's span (nothing at the top of the table).
    void GainLevel();
    /// Earns what is missing to reach `level`'s required total; nothing when it is already reached.
    void RiseToLevel(int level);

    int CurrentTotalEXP() const { return currentTotalEXP; }
    /// R[level]; 0 for a negative level, the top total beyond the table.
    int GetRequiredTotalEXPForLevel(int level) const;
    /// R[level] - R[level - 1], R[0] for level 0; 0 at or beyond the top of the table.
    int GetRequiredEXPDifferenceForNextLevel(int currentLevel) const;
    int GetLevelFromEXP(int exp) const;
    /// Progress through the current level, 0 to 1 (1 at the top of the table).
    float CurrentFraction() const;
    void CalculateRequiredValues();
    static Table BuildTable(const Curve& curve, float first, float last);

    /// The level flag, bar and texts at the top of the HUD, and the level-up pop-up.
    void BuildHud(UiRoot& ui);
    /// {"level": shown level, "experience": total}
    engine::OrderedJson Report() const;

protected:
    void OnDestroy() override;

private:
    void UpdateLevel();
    void UpdateEXPUIs();
    void LevelUp(std::optional<engine::Vector3> earnPoint);
    engine::Routine RunLevelUpAnimation();

    int currentTotalEXP = 0;
    engine::Handle<SaveManager> _saveManager;
    engine::RoutineHandle _popUpRoutine;
    engine::Tween _flagSpin;
};
