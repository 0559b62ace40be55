/*
 * Checks the shipped hero definitions and the loader that reads them. Read turns JSON into a
 * catalogue and a list of errors, and is tried on the shipped content both as it stands and with
 * one edit at a time made in memory. Load puts the definitions onto a live roster and must merge
 * them with progress already there, so the last test fills the roster before loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "support/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/CharactersManager.h"

namespace {

engine::OrderedJson ShippedHeroes() { return testsupport::ShippedContent("heroes.json"); }
using testsupport::AnyErrorContains;

} // namespace

TEST(HeroContent, ShippedFileDefinesEveryHeroWithAPlayableProgression) {
    HeroCatalogue heroes;
    std::vector<std::string> errors;
    ASSERT_TRUE(CharacterDataLoader::Read(ShippedHeroes(), "heroes.json", heroes, errors)) << (errors.empty() ? "" : errors[0]);
    // The loop below indexes by hero type, so a wrong size has to stop the test here.
    ASSERT_EQ(heroes.characterDatas.size(), static_cast<size_t>(CharacterTypeCount));
    double cpSum[CharacterRarityCount] = {};
    int count[CharacterRarityCount] = {};
    for (int t = 0; t < CharacterTypeCount; ++t) {
        CharacterData& h = heroes.characterDatas[t];
        EXPECT_EQ(static_cast<int>(h.CharacterType()), t);
        h.savedData = CharacterSavedData(1, 0);
        int previous = h.GetCombatPoints();
        EXPECT_GT(previous, 0) << h.characterName;
        for (int level = 2; level <= 40; ++level) {
            h.savedData.ownedLevel = level;
            int cp = h.GetCombatPoints();
            // Combat points are whole numbers, so a level whose gain is lost in rounding fails
            // here too.
            EXPECT_GT(cp, previous) << h.characterName << " at level " << level;
            previous = cp;
        }
        // The loop left the hero at level 40; the averages below compare all heroes at level 1.
        h.savedData.ownedLevel = 1;
        cpSum[static_cast<int>(h.rarity)] += h.GetCombatPoints();
        ++count[static_cast<int>(h.rarity)];
    }
    // Rarer heroes are stronger on average and rarer in the recruitment roll.
    for (int r = 1; r < CharacterRarityCount; ++r) {
        // Averages are used because rarities may hold different numbers of heroes. A rarity
        // without heroes would give 0 / 0, which is NaN and fails the comparison.
        EXPECT_GT(cpSum[r] / count[r], cpSum[r - 1] / count[r - 1]) << r;
        EXPECT_LT(heroes.rarities.characterRarityDatas[r].pubRecruitWeight,
                  heroes.rarities.characterRarityDatas[r - 1].pubRecruitWeight);
    }
}

TEST(HeroContent, BrokenDefinitionsAreAllReported) {
    struct Row { const char* what; std::string mutation; std::string expected; };
    const Row rows[] = {
        {"duplicate", "duplicate", "a second definition of SpaceSoldier"},
        {"no health", "no-health", "needs a MaxHealth stat above 0"},
        {"zero weight", "weight", "pubRecruitWeight"},
        {"three rarities", "rarities", "expected 4 entries"},
        {"unknown hero", "unknown", "type"},
        {"double stat", "double-stat", "a second Damage stat"},
        {"no legendary", "no-legendary", "no Legendary hero"},
    };
    for (const Row& row : rows) {
        // Each row starts from fresh content, so an edit from an earlier row cannot cause its
        // error.
        engine::OrderedJson json = ShippedHeroes();
        auto& heroes = json["heroes"];
        if (row.mutation == "duplicate") heroes[1]["type"] = "SpaceSoldier";
        // This relies on MaxHealth being the first stat of that hero in the shipped file.
        if (row.mutation == "no-health") heroes[2]["stats"].erase(0);
        if (row.mutation == "weight") json["rarities"][3]["pubRecruitWeight"] = 0;
        if (row.mutation == "rarities") json["rarities"].erase(3);
        if (row.mutation == "unknown") heroes[4]["type"] = "Pirate";
        if (row.mutation == "double-stat") heroes[5]["stats"].push_back({{"statType", "Damage"}, {"baseValue", 3}});
        if (row.mutation == "no-legendary") {
            for (auto& h : heroes) {
                // The rarity table keeps its Legendary entry; only the heroes using it are gone.
                if (h["rarity"] == "Legendary") h["rarity"] = "Epic";
            }
        }
        HeroCatalogue catalogue;
        std::vector<std::string> errors;
        EXPECT_FALSE(CharacterDataLoader::Read(json, "heroes.json", catalogue, errors)) << row.what;
        // The whole list is searched because one edit can break several rules: retyping heroes[1]
        // also leaves its former type without a definition.
        EXPECT_TRUE(AnyErrorContains(errors, row.expected)) << row.what << ": " << (errors.empty() ? "" : errors[0]);
    }
}

TEST(HeroContent, LoadKeepsSavedProgressAlreadyOnTheRoster) {
    engine::Runtime runtime;
    auto& roster = engine::GameObject::Create("Roster").AddComponent<CharactersManager>();
    CharacterData saved;
    saved.characterType = ECharacterType::Wolver;
    saved.savedData = CharacterSavedData(7, 3);
    // Only the type and progress are set, as after reading a save; the rest must come from the
    // definitions.
    roster.characterDatas.push_back(saved);
    ASSERT_TRUE(CharacterDataLoader::Load(roster));
    ASSERT_EQ(roster.characterDatas.size(), static_cast<size_t>(CharacterTypeCount));
    EXPECT_EQ(roster.GetCharacterDataFromType(ECharacterType::Wolver)->savedData, CharacterSavedData(7, 3));
    // A hero with no earlier entry starts at level 0 with no cards, which counts as not owned.
    EXPECT_EQ(roster.GetCharacterDataFromType(ECharacterType::Archer)->savedData, CharacterSavedData(0, 0));
    EXPECT_EQ(roster.rarities.GetRarityData(CharacterRarity::Epic)->rarityName, "Epic");
}
