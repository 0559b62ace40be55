#pragma once
// The hero roster. Only what the hero definitions need is declared here: the definitions and rarity
// records, the lookup by type and the level-up report. The roster work completes this manager (party slots, the
// leader, recruitment, the level-up events).
#include <vector>

#include "foundation/Singleton.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterRarities.h"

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
};
