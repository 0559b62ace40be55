/*
 * Shows one recruitment card: a hero, the currency it grants and a stack of backgrounds for its
 * multiplier. SetCard stores the data and resets the whole look, while ChangeMultiplier later
 * updates only the amount and the stack. The hero is looked up in the roster each time instead of
 * being kept, so the texts follow its present saved data. Widgets are reached through handles and
 * skipped when null, so a card may lack some of them.
 */
#include "heroes/CharacterPubCard.h"

#include <algorithm>

#include "engine/ui/IconAtlas.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterRecruitmentMenu.h"
#include "heroes/CharactersManager.h"

namespace {

// Size of a single card and the extra height of each further card in the stack, used to fit the
// darkening overlay.
constexpr float CardHeight = 444.0f;
constexpr float StackStep = 30.0f;

const CharacterRarityData* RarityData(CharacterRarity rarity) {
    CharactersManager* roster = CharactersManager::Instance();
    return roster != nullptr ? roster->rarities.GetRarityData(rarity) : nullptr;
}

// The hero's portrait from the icon atlas, or the card icon of its rarity while the atlas has no portrait.
engine::ui::SpritePtr Portrait(const CharacterData& hero) {
    const engine::ui::SpriteAtlasPtr& atlas = engine::ui::IconAtlas::Shared();
    if (engine::ui::SpritePtr own = atlas->Find(hero.characterPic)) return own;
    // Adds the rarity to the first icon's id, so the four rarity icons must follow HeroCommon in
    // the order of CharacterRarity.
    return atlas->Get(static_cast<int>(engine::ui::IconId::HeroCommon) + static_cast<int>(hero.rarity));
}

} // namespace

CharacterData* CharacterPubCard::CurrentCharacterData() const {
    CharactersManager* roster = CharactersManager::Instance();
    // The card holds a plain number, so it is checked before the cast to ECharacterType.
    if (roster == nullptr || !IsKnownCharacterType(currentCardData.character)) return nullptr;
    return roster->GetCharacterDataFromType(static_cast<ECharacterType>(currentCardData.character));
}

// An amount of 5 with a multiplier of 3 gives 15; a multiplier below 1 counts as 1.
int CharacterPubCard::GainedAmount() const { return currentCardData.characterCurrencyAmount * std::max(1, multiplier); }

void CharacterPubCard::SetCard(const CardData& data, int cardMultiplier) {
    currentCardData = data;
    // Set before the texts and backgrounds are refreshed, as both depend on it.
    multiplier = std::max(1, cardMultiplier);
    const CharacterData* hero = CurrentCharacterData();
    // A card without a known hero falls back to Common, so it still gets colours when the roster
    // is there.
    rarity = hero != nullptr ? hero->rarity : CharacterRarity::Common;
    const CharacterRarityData* look = RarityData(rarity);
    if (hero != nullptr)
        if (engine::ui::Image* image = characterImage.Get()) image->SetSprite(Portrait(*hero));
    if (engine::ui::Text* name = characterNameText.Get()) name->SetText(hero != nullptr ? hero->characterName : std::string());
    for (const auto& handle : cardBackgrounds)
        if (engine::ui::Image* background = handle.Get(); background != nullptr && look != nullptr)
            background->SetColor(look->cardFillBacgroundColor);
    if (engine::ui::Image* fillBack = progressFillBackground.Get(); fillBack != nullptr && look != nullptr)
        {
        const engine::Color c = look->cardFillBacgroundColor;
        // The empty part of the bar is the card colour at 60 % brightness and fully opaque, so the
        // fill stands out against it.
        fillBack->SetColor({c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1.0f});
    }
    if (engine::ui::Image* fill = progressFill.Get(); fill != nullptr && look != nullptr) fill->SetColor(look->rarityColor);
    RefreshTexts();
    ShowBackgrounds(multiplier);
    ToggleDarkenBG(false);
    SetPicked(false);
    if (engine::GameObject* tag = newTag.Get()) tag->SetActive(hero != nullptr && !hero->IsOwned());
    ShowBack(false);
}

void CharacterPubCard::RefreshTexts() {
    const CharacterData* hero = CurrentCharacterData();
    if (engine::ui::Text* gained = characterCurrencyToBeGainedText.Get()) gained->SetText("x" + std::to_string(GainedAmount()));
    // The gained amount above needs no hero, so it is updated even when the rest cannot be.
    if (hero == nullptr) return;
    if (engine::ui::Text* level = currentLevelText.Get())
        level->SetText("Lv " + std::to_string(std::max(hero->savedData.ownedLevel, 1)));
    if (engine::ui::Text* owned = currentOwnedCharacterCurrencyText.Get()) owned->SetText(hero->GetCharacterCurrencyText());
    if (engine::ui::Image* fill = progressFill.Get()) fill->SetFillAmount(hero->GetLevelUpProgress());
}

void CharacterPubCard::ChangeMultiplier(int newMultiplier) {
    if (CurrentCharacterData() == nullptr) return;
    multiplier = std::max(1, newMultiplier);
    RefreshTexts();
    ShowBackgrounds(multiplier);
}

// A count of 3 shows backgrounds 0 to 2 and hides the rest; a count above the number of
// backgrounds shows them all.
void CharacterPubCard::ShowBackgrounds(int count) {
    for (size_t i = 0; i < cardBackgrounds.size(); ++i)
        if (engine::ui::Image* background = cardBackgrounds[i].Get())
            background->GetGameObject().SetActive(static_cast<int>(i) < count);
}

void CharacterPubCard::ToggleDarkenBG(bool flag) {
    engine::ui::Image* darken = darkenBG.Get();
    if (darken == nullptr) return;
    if (flag)
        if (auto* rect = engine::ui::RectTransform::Find(darken->GetGameObject())) {
            // Sized from the multiplier at the moment the overlay is turned on. With 3 cards the
            // height is 2 x 30 + 444 = 504 and the offset -30; moving down by half the added
            // height keeps the top edge in place for a centred pivot.
            const float height = static_cast<float>(multiplier - 1) * StackStep + CardHeight;
            rect->SetSizeDelta({rect->SizeDelta().x, height});
            rect->SetAnchoredPosition({0.0f, -static_cast<float>(multiplier - 1) * StackStep * 0.5f});
        }
    darken->GetGameObject().SetActive(flag);
}

void CharacterPubCard::SetPicked(bool flag) {
    isPicked = flag;
    if (engine::GameObject* obtained = obtainedImg.Get()) obtained->SetActive(flag);
}

void CharacterPubCard::ShowBack(bool shown) {
    if (engine::GameObject* back = cardBack.Get()) back->SetActive(shown);
}
