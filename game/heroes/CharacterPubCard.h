#pragma once
// One card of the pub's recruitment screen: a hero with the number of hero cards the card is worth (its deal,
// saved), shown at the screen's multiplier, with the hero's level and cards, the rarity's look, and the marks of
// a roll (darkened, obtained, new).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/CharacterRarity.h"

class CharacterData;
class CharacterRecruitmentMenu;

class CharacterPubCard : public engine::Component {
public:
    /// The card's deal (also saved): the hero type value and the card's base number of hero cards.
    struct CardData {
        std::int32_t character = 0;
        std::int32_t characterCurrencyAmount = 0;
    };

    engine::Handle<engine::ui::Text> characterCurrencyToBeGainedText;
    engine::Handle<engine::ui::Text> currentLevelText;
    engine::Handle<engine::ui::Text> currentOwnedCharacterCurrencyText;
    engine::Handle<engine::ui::Text> characterNameText;
    engine::Handle<engine::ui::Image> characterImage;
    /// The stacked backgrounds: the first `multiplier` are shown.
    std::vector<engine::Handle<engine::ui::Image>> cardBackgrounds;
    engine::Handle<engine::ui::Image> progressFillBackground;
    engine::Handle<engine::ui::Image> progressFill;
    engine::Handle<engine::ui::Image> darkenBG;
    engine::Handle<engine::GameObject> obtainedImg;
    engine::Handle<engine::GameObject> newTag;
    engine::Handle<engine::GameObject> cardBack;  ///< shown while the card is face down
    engine::Handle<engine::ui::Button> cardButton;
    engine::Handle<CharacterRecruitmentMenu> recruitmentMenu;

    CardData currentCardData;
    int multiplier = 1;
    CharacterRarity rarity = CharacterRarity::Common;
    bool isPicked = false;

    /// Shows the deal at the given multiplier (the hero's definition comes from the roster).
    virtual void SetCard(const CardData& data, int cardMultiplier);
    /// The gained text and the shown backgrounds follow a new multiplier; nothing without a deal.
    void ChangeMultiplier(int newMultiplier);
    void ToggleDarkenBG(bool flag);
    void SetPicked(bool flag);
    /// Face down (a deal pending, or nothing dealt yet).
    void ShowBack(bool shown);
    /// The hero cards the card grants now: its amount x the multiplier.
    int GainedAmount() const;
    /// The hero's definition, or null before a deal (or for an unknown hero).
    CharacterData* CurrentCharacterData() const;
    bool HasDeal() const { return currentCardData.characterCurrencyAmount > 0 && CurrentCharacterData() != nullptr; }

    /// The gained, level and owned-cards texts and the level-up fill from the hero as it stands.
    void RefreshTexts();

private:
    void ShowBackgrounds(int count);
};
ENGINE_JSON_RECORD(CharacterPubCard::CardData, character, characterCurrencyAmount)
