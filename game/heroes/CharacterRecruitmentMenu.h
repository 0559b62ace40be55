#pragma once
// The pub's recruitment screen. It deals three hero cards (each worth hero cards by its hero's rarity); a paid
// roll spins a spotlight over the cards and lands on one picked by rarity weight, whose hero gains the cards
// (recruited when new); further rolls on the remaining cards cost more; a multiplier raises the price and the
// cards gained; every roll fills the bonus bar, and a full bar makes the next deal a Legendary one. A countdown
// redeals the cards when nobody recruits.
//
// A roll is credited the moment it is paid: the pick is drawn then and the hero gets its cards at once, so
// closing the screen (or the app) during the spin loses nothing; the spin and the reveal only show it.
//
// The menu component lives on its save slot; its panels are a view under the UI root (Build).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ResourceAmountPair.h"
#include "foundation/Timer.h"
#include "foundation/menus/MenuBehaviour.h"
#include "heroes/CharacterPubCard.h"
#include "heroes/RecruitmentContent.h"

class CharacterData;
class NewHeroMenu;
class UiRoot;

class CharacterRecruitmentMenu : public MenuBehaviour {
public:
    static constexpr int REQUIRED_BONUS_AMOUNT = 10;
    /// Menu parts: 0 rest, 1 rolling, 2 redealing, 3 further-roll offer.
    enum PartsState { Rest = 0, Rolling = 1, Redealing = 2, FurtherRollOffer = 3 };

    std::vector<engine::Handle<CharacterPubCard>> cards;
    engine::Handle<engine::ui::Text> bonusProgressText;
    engine::Handle<engine::ui::Image> bonusFill;
    int bonus = 0;
    ResourceAmountPair defaultRequiredResourceToRecruit{CollectableType::Coin, 100};
    engine::Handle<engine::ui::Button> recruitButton;
    engine::Handle<engine::ui::Text> recruitPriceText;
    /// Option i means multiplier i + 1.
    std::vector<engine::Handle<engine::ui::Button>> multiplierButtons;
    Timer heroSwitchTimer{600.0f};
    engine::Handle<engine::ui::Text> heroSwitchTimerText;
    /// Opens the rewarded redeal beside the countdown.
    engine::Handle<engine::ui::Button> instantRefreshButton;
    engine::Handle<engine::ui::RectTransform> spotLight;
    engine::Handle<engine::GameObject> obtainedHeroTitle;
    engine::Handle<NewHeroMenu> newHeroMenu;
    ResourceAmountPair defaultRequiredOneMoreTime{CollectableType::HardCurrencyGem, 10};
    ResourceAmountPair aboveLevel30OneMoreTime{CollectableType::HardCurrencyGem, 20};
    ResourceAmountPair secondRollOneMoreTime{CollectableType::HardCurrencyGem, 30};
    engine::Handle<engine::ui::Button> oneMoreTimeButton;
    engine::Handle<engine::ui::Text> oneMorePriceText;
    engine::Handle<engine::ui::Button> oneMoreGiveUpButton;
    /// "Not enough coins" and the like, under the buttons.
    engine::Handle<engine::ui::Text> messageText;
    /// Groups shown per parts state: the rest controls (recruit, multiplier) and the further-roll offer.
    engine::Handle<engine::GameObject> restPart;
    engine::Handle<engine::GameObject> oneMorePart;
    /// Opens the level-up menu for a clicked card's hero (set by the level-up menu's builder). While none is set,
    /// a click levels the hero up when its cards cover the cost.
    std::function<void(CharacterData&)> openLevelUpMenu;
    /// Real seconds the cards stay hidden while they are redealt.
    float redealDuration = 0.5f;

    bool isWaitingForCardRefresh = false;
    bool playingRecruitSequence = false;
    bool closedAfterRefreshButAnimationNotCompleted = false;
    bool isOneMoreSequence = false;

    /// Raised when the player redeals on demand (after a rewarded ad).
    engine::Event<> OnRefreshedPub;

    void ApplyContent(const RecruitmentContent& content);

    void Initialize() override;
    void ToggleMenu(bool flag) override;

    void SetBonus(int value);
    /// Seconds left on the redeal countdown.
    float HeroSwitchRemainingTime() const { return heroSwitchTimer.countdownTimer; }
    /// Kept within 0 and a full countdown.
    void SetHeroSwitchRemainingTime(float seconds) {
        heroSwitchTimer.countdownTimer = seconds > heroSwitchTimer.time ? heroSwitchTimer.time : seconds < 0.0f ? 0.0f : seconds;
    }
    int Multiplier() const { return _multiplierIndex + 1; }
    int PartsStateNow() const { return _partsState; }
    /// The price of the next further roll (valid while one is offered).
    const ResourceAmountPair& OneMorePrice() const { return _oneMorePrice; }

    /// The roll's price at the current multiplier.
    ResourceAmountPair RollPrice() const;
    void OnMultiplierChanged(int index);
    /// Re-sets every card from its deal at the current multiplier.
    void RefreshCards();
    /// Starts a redeal: the cards hide and are dealt again after the redeal time.
    void TriggerSetupCards();
    /// The cards are hidden: deals and returns the menu parts to rest.
    void CardsReadyForRefresh();
    /// Deals three cards: three different heroes, or with a full bonus bar one Legendary and two Rare or Epic
    /// (the bar empties); each card's hero cards drawn by its rarity; the countdown restarts.
    void RefreshCharacters();
    /// The index of the card a roll picks: each unpicked card weighs its rarity's roll weight; -1 when every card
    /// is picked.
    int PickCard() const;
    /// The recruit button: pays the roll's price (all or nothing) and starts the roll.
    bool TryRecruit();
    /// The further-roll button: pays the offer's price and rolls again.
    bool TryOneMore();
    void OnGiveUpClicked();
    void SendOutRecruit(bool quick);
    /// A card was clicked: its hero's level-up.
    void OnClickedCharacterCard(CharacterData& hero);
    /// Some unpicked card is not Common.
    bool IsThereAnotherNonCommon() const;
    /// No deal, roll or further-roll offer is under way.
    bool CanRedealNow() const { return !isWaitingForCardRefresh && !playingRecruitSequence && !isOneMoreSequence; }
    /// Raises OnRefreshedPub.
    void ManuallyRefreshedPub() { OnRefreshedPub.Raise(); }

    /// {"cards": [{"type", "rarity", "bought"}], "redealIn", "bonus", "multiplier"}.
    engine::OrderedJson Report() const;

    /// Lays out the screen's view under `ui` for `menu` (on its slot): cards, bonus bar, buttons, countdown.
    static void Build(UiRoot& ui, CharacterRecruitmentMenu& menu, const RecruitmentContent& content);

protected:
    /// The countdown runs whenever no deal, roll or offer is under way, with the screen open or closed, so that a
    /// save always holds what is left of it.
    void Update() override;

private:
    /// Pays, picks and credits; returns the picked card, -1 when nothing could be paid or picked.
    int PayAndCredit(const ResourceAmountPair& price);
    void StartRoll(int picked);
    void SetPartsState(int state);
    void TriggerOneMore(bool isSecondRoll, bool hasAboveLevel30);
    void ShowMessage(const std::string& text);
    void RefreshTimerText();
    static engine::Routine RecruitSequence(engine::Handle<CharacterRecruitmentMenu> self, int picked,
                                           std::vector<int> candidates, bool pickedIsNew);
    static engine::Routine Redeal(engine::Handle<CharacterRecruitmentMenu> self);

    int _multiplierIndex = 0;
    int _multiplierOptions = 3;
    int _partsState = Rest;
    int _unpickedAtLastRoll = 0;
    bool _aboveLevel30AtLastRoll = false;
    bool _lastPickedIsNew = false;
    ResourceAmountPair _oneMorePrice;
    std::array<RecruitmentContent::CardRange, CharacterRarityCount> _cardAmounts{{{2, 9}, {10, 19}, {20, 30}, {40, 50}}};
    engine::RoutineHandle _rollRoutine;
    engine::RoutineHandle _redealRoutine;
};
