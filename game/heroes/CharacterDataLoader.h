#pragma once
// Reads the hero definitions and rarity records (content/heroes.json).
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterRarities.h"

class CharactersManager;

struct HeroCatalogue {
    CharacterRarities rarities;
    /// One definition per hero type, in type order.
    std::vector<CharacterData> characterDatas;
};

class CharacterDataLoader {
public:
    static constexpr const char* DefaultFile = "heroes.json";

    /// Reads and checks `json`: the four rarities in order with weights of at least 1, and every hero
    /// type exactly once with a name, a portrait, templates, positive health and damage, known stats (one
    /// per type) and increments of at least 0; each rarity needs a hero. Problems go to `errors`; true
    /// when there was none.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, HeroCatalogue& out,
                     std::vector<std::string>& errors);
    /// Loads the file into the roster's definitions and rarities. Saved progress already on a definition
    /// is kept. A missing or broken file logs every problem and leaves the roster untouched (false).
    static bool Load(CharactersManager& roster, const std::string& relativePath = DefaultFile);
};
