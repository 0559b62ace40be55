// The party's content: the shipped files load, and broken ones name their file and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/HeroUnitTemplates.h"
#include "heroes/LayerTable.h"
#include "heroes/PartyContent.h"
#include "heroes/TestGround.h"
#include "support/ContentFiles.h"

namespace {

using testsupport::JoinedErrors;
using testsupport::ShippedContent;

// Reads the party's shipped JSON files, then damages copies of them in memory to check what the
// readers refuse. The files depend on one another: party settings name layers and a start point in
// the test ground file, and each unit file must agree with its hero. The layer table is therefore
// loaded before the party settings, and the heroes are read before their unit templates. Readers
// add messages of the form "file: field" to an error list, which the tests search.
TEST(PartyContent, TheShippedFilesLoadAndEveryHeroGetsAUnitTemplate) {
    engine::Runtime runtime;
    ASSERT_TRUE(LayerTable::Load());
    PartySettings party;
    ASSERT_TRUE(PartyContent::Load(party));
    EXPECT_FALSE(party.defaultSpawnCharacters.empty());
    EXPECT_NE(party.obstaclesLayerMask, 0u);
    HeroCatalogue heroes;
    std::vector<std::string> errors;
    ASSERT_TRUE(CharacterDataLoader::Read(ShippedContent("heroes.json"), "heroes.json", heroes, errors))
        << JoinedErrors(errors);
    // The count shows that each hero type got a template, and the loop after it that each can be
    // found under the prefab name its hero data gives.
    EXPECT_EQ(HeroUnitTemplates::Register(heroes.characterDatas), CharacterTypeCount);
    for (const CharacterData& hero : heroes.characterDatas) EXPECT_NE(engine::PrefabRegistry::Find(hero.prefab), nullptr);
    TestGroundSettings ground;
    EXPECT_TRUE(TestGround::Read(ShippedContent(party.testGround), party.testGround, ground, errors))
        << JoinedErrors(errors);
    bool hasStart = false;
    // The start point's name is in one file and its definition in another, so only a check across
    // both catches a rename.
    for (const auto& point : ground.startPoints) hasStart |= point.name == party.onBoardingStartPoint;
    EXPECT_TRUE(hasStart);
}

TEST(PartyContent, BrokenPartySettingsNameTheirFieldAndLoadNothing) {
    ASSERT_TRUE(LayerTable::Load());
    struct Case {
        const char* what;
        std::vector<std::string> path;
        engine::OrderedJson value;
        const char* error;
        // A case may need a second change to make its fault count. A pool size of 3 is refused
        // once the pool is fixed, so the case switches dynamic off and prepare sets the size; the
        // error then names size, not the field in path.
        void (*prepare)(engine::OrderedJson&) = nullptr;  // sets what the broken field depends on
    };
    const Case cases[] = {
        {"unknown hero", {"defaultSpawnCharacters"}, {"SpaceSoldier", "Nobody"}, "party.json: defaultSpawnCharacters"},
        {"more heroes than slots", {"stats", "UnlockedCharacterSlots"}, 1, "party.json: defaultSpawnCharacters"},
        {"slots beyond the party", {"stats", "UnlockedCharacterSlots"}, 8, "party.json: stats.UnlockedCharacterSlots"},
        {"no respawn wait", {"stats", "RespawnCooldown"}, 0, "party.json: stats.RespawnCooldown"},
        {"a small fixed pool", {"respawnCooldownPool", "dynamic"}, false, "party.json: respawnCooldownPool.size",
         [](engine::OrderedJson& json) { json["respawnCooldownPool"]["size"] = 3; }},
        {"dead zone past full speed", {"joystick", "joystickDeadzone"}, 1.5, "party.json: joystick.joystickDeadzone"},
        {"no joystick reach", {"joystick", "joystickMaxDistance"}, 0, "party.json: joystick.joystickMaxDistance"},
        {"unknown layer", {"movement", "obstacleLayers"}, {"Lava"}, "party.json: movement.obstacleLayers"},
        {"misspelt field", {"movement", "baseSpeed"}, 3, "party.json: movement.baseSpeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy, so faults do not pile up.
        engine::OrderedJson json = ShippedContent("party.json");
        if (c.prepare != nullptr) c.prepare(json);
        engine::OrderedJson* field = &json;
        // A pointer is used because it can move down one level per key. Indexing adds a key that
        // is absent, which is how the misspelt baseSpeed gets into the JSON as an unknown field.
        for (const std::string& key : c.path) field = &(*field)[key];
        *field = c.value;
        PartySettings party;
        std::vector<std::string> errors;
        EXPECT_FALSE(PartyContent::Read(json, "party.json", party, errors));
        EXPECT_NE(JoinedErrors(errors).find(c.error), std::string::npos) << JoinedErrors(errors);
    }
}

TEST(PartyContent, AUnitFileMustMatchItsHeroAndNameRealSkillTriggers) {
    engine::Runtime runtime;
    HeroCatalogue heroes;
    std::vector<std::string> errors;
    ASSERT_TRUE(CharacterDataLoader::Read(ShippedContent("heroes.json"), "heroes.json", heroes, errors));
    // Indexing by the enum relies on heroes.json listing the heroes in enum order. In any other
    // order the archer's unit file would be matched against the wrong hero.
    const CharacterData& archer = heroes.characterDatas[static_cast<size_t>(ECharacterType::Archer)];
    engine::OrderedJson unit = ShippedContent("units/Archer.json");
    HeroUnitSettings settings;
    ASSERT_TRUE(HeroUnitTemplates::Read(unit, "units/Archer.json", archer, settings, errors)) << JoinedErrors(errors);
    EXPECT_EQ(settings.skillTriggers.size(), 2u);

    unit["template"] = "Hero_Welder";
    unit["agent"]["radius"] = -1;
    // The list is emptied so that what follows comes from this read alone. Both faults must then
    // appear, so the reader may not stop at the first.
    errors.clear();
    EXPECT_FALSE(HeroUnitTemplates::Read(unit, "units/Archer.json", archer, settings, errors));
    EXPECT_NE(JoinedErrors(errors).find("units/Archer.json: template"), std::string::npos) << JoinedErrors(errors);
    EXPECT_NE(JoinedErrors(errors).find("units/Archer.json: agent.radius"), std::string::npos) << JoinedErrors(errors);
}

TEST(PartyContent, TheLayerTableNeedsItsGameLayersOnceEach) {
    engine::OrderedJson table = ShippedContent(LayerTable::DefaultFile);
    std::vector<LayerTable::Entry> entries;
    std::vector<std::string> errors;
    ASSERT_TRUE(LayerTable::Read(table, "layers.json", entries, errors)) << JoinedErrors(errors);
    table["layers"][1]["name"] = "Hero";  // the enemy layer renamed: a name used twice, Enemy missing
    table["layers"][2]["index"] = 40;
    entries.clear();
    EXPECT_FALSE(LayerTable::Read(table, "layers.json", entries, errors));
    std::string all = JoinedErrors(errors);
    EXPECT_NE(all.find("layers.json: layers[1].name"), std::string::npos) << all;
    // One rename gives two errors: the second "Hero" is a duplicate, and the required Enemy layer
    // is gone.
    EXPECT_NE(all.find("\"Enemy\" is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("layers.json: layers[2].index"), std::string::npos) << all;
}

} // namespace
