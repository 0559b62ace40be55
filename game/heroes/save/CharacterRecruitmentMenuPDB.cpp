/*
 * Moves the recruitment menu's state to and from its save record. Cards are matched by position,
 * so the menu's card order is part of the save format. Loading handles each card on its own: one
 * without usable data shows its back while the others are still filled. The countdown and bonus
 * are restored after the cards.
 */
#include "heroes/save/CharacterRecruitmentMenuPDB.h"

#include <algorithm>

#include "foundation/OnlineTimeManager.h"
#include "foundation/SaveManager.h"
#include "foundation/save/SavedValueCheck.h"
#include "heroes/ECharacterType.h"

namespace {
void ShowCardBack(CharacterPubCard& card) {
    if (engine::GameObject* back = card.cardBack.Get()) back->SetActive(true);
}
} // namespace

std::string CharacterRecruitmentMenuPDB::SaveAndGetSerializedData() {
    PDCharacterRecruitment record;
    if (CharacterRecruitmentMenu* menu = component.Get()) {
        // An empty handle still stores a default entry; skipping it would shift the later cards to
        // wrong positions on load.
        for (const auto& handle : menu->cards)
            record.cards.push_back(handle ? handle->currentCardData : CharacterPubCard::CardData{});
        record.heroSwitchTimer = menu->HeroSwitchRemainingTime();
        record.bonusProgress = menu->bonus;
    }
    return ToSerializedData(record);
}

void CharacterRecruitmentMenuPDB::LoadFromData(PDCharacterRecruitment& record) {
    CharacterRecruitmentMenu* menu = component.Get();
    if (menu == nullptr) return;
    SavedValueCheck check("Save record of " + Describe());
    if (record.cards.size() < menu->cards.size())
        engine::Log::Warning("Save record of " + Describe() + " holds " + std::to_string(record.cards.size()) +
                             " cards for " + std::to_string(menu->cards.size()) + "; the others show their backs");
    // Runs over the menu's cards, so surplus entries in the record are ignored.
    for (std::size_t i = 0; i < menu->cards.size(); ++i) {
        CharacterPubCard* card = menu->cards[i].Get();
        if (card == nullptr) continue;
        if (i >= record.cards.size()) {
            ShowCardBack(*card);
            continue;
        }
        // A copy, so the check below works on it and not on the record's entry.
        CharacterPubCard::CardData data = record.cards[i];
        if (!IsKnownCharacterType(data.character)) {
            check.Skipped("cards[" + std::to_string(i) + "]", "hero type " + std::to_string(data.character) + " is unknown");
            ShowCardBack(*card);
            continue;
        }
        check.AtLeast(data.characterCurrencyAmount, 0, "cards[" + std::to_string(i) + "].characterCurrencyAmount");
        card->SetCard(data, 1);
    }
    // The countdown runs on by the time spent away; a clock set back never lengthens it.
    float saved = record.heroSwitchTimer;
    check.AtLeast(saved, 0.0f, "heroSwitchTimer");
    // With 300 seconds saved, 120 away leaves 180 and 400 away leaves 0. A negative time away
    // counts as 0, so the 300 stay. Without a save manager no time is taken off.
    double away = 0.0;
    if (SaveManager* save = SaveManager::Instance())
        away = std::max(0.0, OnlineTimeManager::InterpolatedUtcNow().SecondsSince(save->state.GetSavedDate()));
    menu->SetHeroSwitchRemainingTime(static_cast<float>(std::max(0.0, static_cast<double>(saved) - away)));
    check.AtLeast(record.bonusProgress, 0, "bonusProgress");
    menu->SetBonus(record.bonusProgress);
}

// Only turns the cards to their backs; the countdown and bonus keep the values the menu already
// has.
void CharacterRecruitmentMenuPDB::SetDefault() {
    if (CharacterRecruitmentMenu* menu = component.Get())
        for (const auto& handle : menu->cards)
            if (CharacterPubCard* card = handle.Get()) ShowCardBack(*card);
}
