#pragma once
// The hero roster. Only what the hero definitions and the roster's save adapter need is declared here: the
// definitions and rarity records, the lookup by type, the level-up report, the party slots with the leader
// and the start-up from the saved record. The roster work completes this manager (spawning the party,
// recruitment, the level-up events).
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/Singleton.h"
#include "foundation/save/PDCharactersManager.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterRarities.h"
#include "heroes/CharactersStatsManager.h"
#include "meta/OnBoardSequenceManager.h"

class CharactersManager : public Singleton<CharactersManager> {
public:
    /// Every hero definition, one per hero type.
    std::vector<CharacterData> characterDatas;
    /// The look and recruitment weight of each rarity.
    CharacterRarities rarities;

    /// The first definition of that type, or null.
    CharacterData* GetCharacterDataFromType(ECharacterType type) {
        for (CharacterData& data : characterDatas) {
            if (data.CharacterType() == type) return &data;
        }
        return nullptr;
    }
    /// Called by CharacterData::IncreaseLevel after the level went up.
    virtual void OnCharacterLevelUpgraded(CharacterData& /*data*/) {}

    static constexpr int MAX_CHARACTER_COUNT = 7;
    engine::Handle<CharactersStatsManager> statManager;
    engine::Handle<OnBoardSequenceManager> onBoardSequenceManager;
    /// The hero type in each party slot (None = empty).
    std::array<ECharacterType, MAX_CHARACTER_COUNT> characterSlots = EmptySlots();

    /// The slot of the leader, or -1 when there is none.
    int GetCurrentLeaderIndex() const {
        return _leaderIndex >= 0 && _leaderIndex < MAX_CHARACTER_COUNT &&
                       characterSlots[static_cast<std::size_t>(_leaderIndex)] != ECharacterType::None
                   ? _leaderIndex
                   : -1;
    }
    /// Start-up from the saved record (none for a new game): the slots, the leader, the training levels and
    /// the first-run flags. (The roster work adds spawning the party.)
    virtual void Initialize(const PDCharactersManager* data) {
        characterSlots = EmptySlots();
        _leaderIndex = 0;
        if (data == nullptr) return;
        std::size_t count = std::min(characterSlots.size(), data->chosenCharacters.size());
        std::copy_n(data->chosenCharacters.begin(), count, characterSlots.begin());
        _leaderIndex = data->leaderIndex;
        if (CharactersStatsManager* stats = statManager.Get()) {
            stats->mainUpgradedLevel = data->unlockedMainUpgrades;
            stats->statUpgradedLevel = data->unlockedStatUpgrades;
        }
        if (OnBoardSequenceManager* onBoard = onBoardSequenceManager.Get()) {
            onBoard->onBoardSequenceFinished = data->isOnBoardingSequenceFinished;
            onBoard->isStoryIntroWatched = data->isStoryIntroWatched;
        }
    }

private:
    static std::array<ECharacterType, MAX_CHARACTER_COUNT> EmptySlots() {
        std::array<ECharacterType, MAX_CHARACTER_COUNT> slots;
        slots.fill(ECharacterType::None);
        return slots;
    }
    int _leaderIndex = 0;
};
