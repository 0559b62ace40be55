/*
 * Moves the hero roster's state to and from its save record. Loading writes each hero's progress
 * straight into the roster's definitions, then repairs the party slots, leader and upgrade values
 * inside the record, and finally hands that record to Initialize. A new game takes the same last
 * step with a null record.
 */
#include "heroes/save/CharactersManagerPDB.h"

#include "foundation/save/SavedValueCheck.h"

// The stat manager and the first-run state are optional: without them their fields keep the
// record's defaults, zero and false.
std::string CharactersManagerPDB::SaveAndGetSerializedData() {
    PDCharactersManager record;
    if (CharactersManager* roster = component.Get()) {
        for (const CharacterData& data : roster->characterDatas) record.characterDatas.Set(data.CharacterType(), data.savedData);
        record.chosenCharacters.assign(roster->characterSlots.begin(), roster->characterSlots.end());
        record.leaderIndex = roster->GetCurrentLeaderIndex();
        if (CharactersStatsManager* stats = roster->statManager.Get()) {
            record.unlockedStatUpgrades = stats->statUpgradedLevel;
            record.unlockedMainUpgrades = stats->mainUpgradedLevel;
        }
        if (OnBoardSequenceState* onBoard = roster->onBoardSequenceManager.Get()) {
            record.isOnBoardingSequenceFinished = onBoard->onBoardSequenceFinished;
            record.isStoryIntroWatched = onBoard->isStoryIntroWatched;
        }
    }
    return ToSerializedData(record);
}

void CharactersManagerPDB::LoadFromData(PDCharactersManager& record) {
    CharactersManager* roster = component.Get();
    if (roster == nullptr) return;
    SavedValueCheck check("Save record of " + Describe());
    // Goes by the record's entries, so a hero the record does not mention keeps the progress its
    // definition already has.
    for (auto& [type, saved] : record.characterDatas) {
        std::string field = "characterDatas[" + std::to_string(static_cast<int>(type)) + "]";
        if (!IsKnownCharacterType(static_cast<int>(type))) {
            check.Skipped(field, "not a hero type");
            continue;
        }
        CharacterData* definition = roster->GetCharacterDataFromType(type);
        if (definition == nullptr) continue;  // a hero this roster does not define
        check.InRange(saved.ownedLevel, 0, CharacterData::MaxLevel, field + ".ownedLevel");
        check.AtLeast(saved.ownedCharacterCurrency, 0, field + ".ownedCharacterCurrency");
        definition->savedData = CharacterSavedData(saved.ownedLevel, saved.ownedCharacterCurrency);
    }
    auto& slots = record.chosenCharacters;
    // Brings the list to the fixed slot count: with 7 slots, a list of 5 gains two empty ones and
    // a list of 9 loses its last two. Slots that remain keep their positions, which leaderIndex
    // depends on.
    if (slots.size() != static_cast<std::size_t>(CharactersManager::MAX_CHARACTER_COUNT)) {
        check.Skipped("chosenCharacters", "it holds " + std::to_string(slots.size()) + " slots instead of 7");
        slots.resize(CharactersManager::MAX_CHARACTER_COUNT, ECharacterType::None);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // None is tested first because an empty slot is valid and should not be reported.
        if (slots[i] == ECharacterType::None || IsKnownCharacterType(static_cast<int>(slots[i]))) continue;
        check.Skipped("chosenCharacters[" + std::to_string(i) + "]",
                      "hero type " + std::to_string(static_cast<int>(slots[i])) + " is unknown; the slot stays empty");
        slots[i] = ECharacterType::None;
    }
    // -1 is allowed because it stands for a party without a leader.
    check.InRange(record.leaderIndex, -1, CharactersManager::MAX_CHARACTER_COUNT - 1, "leaderIndex");
    check.AtLeast(record.unlockedStatUpgrades, 0, "unlockedStatUpgrades");
    check.AtLeast(record.unlockedMainUpgrades, 0, "unlockedMainUpgrades");
    // Has to come last: by now the definitions hold the loaded progress and the record has been
    // through its checks.
    roster->Initialize(&record);
}

void CharactersManagerPDB::SetDefault() {
    if (CharactersManager* roster = component.Get()) roster->Initialize(nullptr);
}
