#include "engine/json/JsonSerializer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "LogCapture.h"

using engine::JsonSerializer;
using engine::LogLevel;

namespace jsontest {

enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

struct Stats {
    float speed = 3.5f;
    double range = 0.25;
    std::vector<int> levels;
};
ENGINE_JSON_RECORD(Stats, speed, range, levels)

struct Hero {
    std::string name = "Scout";
    int level = 1;
    Rarity rarity = Rarity::Rare;
    std::int64_t savedDate = 0;
    bool recruited = false;
    Stats stats;
    std::vector<Stats> history;
    std::map<std::string, int> kills;
    std::optional<int> slot;
};
ENGINE_JSON_RECORD(Hero, name, level, rarity, savedDate, recruited, stats, history, kills, slot)

// A dictionary in the saved form of two parallel lists, refreshed by the hooks, as the save record uses them.
template <class Key, class Value> struct ListDictionary {
    std::map<Key, Value> map;
    std::vector<Key> m_Keys;
    std::vector<Value> m_Values;
    int beforeCalls = 0;
    int afterCalls = 0;

    void OnBeforeSerialize() {
        ++beforeCalls;
        m_Keys.clear();
        m_Values.clear();
        for (const auto& [key, value] : map) {
            m_Keys.push_back(key);
            m_Values.push_back(value);
        }
    }
    void OnAfterDeserialize() {
        ++afterCalls;
        map.clear();
        if (m_Keys.size() != m_Values.size()) return;
        for (std::size_t i = 0; i < m_Keys.size(); ++i) map[m_Keys[i]] = m_Values[i];
    }
};
ENGINE_JSON_TEMPLATE_RECORD((class Key, class Value), (ListDictionary<Key, Value>), m_Keys, m_Values)

using IdToText = ListDictionary<int, std::string>;
using KeyToSet = ListDictionary<std::string, IdToText>;

struct SaveLike {
    int version = 2;
    KeyToSet sets;
    std::vector<IdToText> extra;
};
ENGINE_JSON_RECORD(SaveLike, version, sets, extra)

struct Numbers {
    std::int64_t signed64 = 0;
    std::uint64_t unsigned64 = 0;
    std::int8_t small = 0;
    float single = 0.0f;
    double twice = 0.0;
};
ENGINE_JSON_RECORD(Numbers, signed64, unsigned64, small, single, twice)

} // namespace jsontest

namespace {
using namespace jsontest;

TEST(JsonSerializer, WritesFieldsInDeclarationOrder) {
    Hero hero;
    hero.history.push_back(Stats{1.5f, 2.0, {1, 2}});
    hero.kills["slime"] = 3;
    EXPECT_EQ(JsonSerializer::ToJson(hero, false),
              R"({"name":"Scout","level":1,"rarity":1,"savedDate":0,"recruited":false,)"
              R"("stats":{"speed":3.5,"range":0.25,"levels":[]},"history":[{"speed":1.5,"range":2.0,"levels":[1,2]}],)"
              R"("kills":{"slime":3},"slot":null})");
}

TEST(JsonSerializer, PrettyTextIndentsWithFourSpaces) {
    Stats stats;
    EXPECT_EQ(JsonSerializer::ToJson(stats, true), "{\n    \"speed\": 3.5,\n    \"range\": 0.25,\n    \"levels\": []\n}");
}

TEST(JsonSerializer, RoundTripsEveryKindOfField) {
    Hero hero;
    hero.name = "Ränger \"quoted\"\n";
    hero.level = -7;
    hero.rarity = Rarity::Legendary;
    hero.savedDate = (std::int64_t{1} << 62) + 638500000000000000;
    hero.recruited = true;
    hero.stats.levels = {3, 1, 2};
    hero.history.resize(2);
    hero.kills = {{"boss", 1}, {"slime", 40}};
    hero.slot = 6;

    Hero back;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(hero, true), back));
    EXPECT_EQ(back.name, hero.name);
    EXPECT_EQ(back.level, -7);
    EXPECT_EQ(back.rarity, Rarity::Legendary);
    EXPECT_EQ(back.savedDate, hero.savedDate);
    EXPECT_TRUE(back.recruited);
    EXPECT_EQ(back.stats.levels, hero.stats.levels);
    EXPECT_EQ(back.history.size(), 2u);
    EXPECT_EQ(back.kills, hero.kills);
    EXPECT_EQ(back.slot, 6);
}

TEST(JsonSerializer, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    Hero hero;
    ASSERT_TRUE(JsonSerializer::FromJson(
        R"({"level":5,"unknown":{"deep":[1,2,3]},"stats":{"speed":2,"extra":true},"slot":null})", hero));
    EXPECT_EQ(hero.level, 5);
    EXPECT_EQ(hero.name, "Scout");
    EXPECT_EQ(hero.rarity, Rarity::Rare);
    EXPECT_FLOAT_EQ(hero.stats.speed, 2.0f);
    EXPECT_DOUBLE_EQ(hero.stats.range, 0.25);
    EXPECT_FALSE(hero.slot.has_value());
}

TEST(JsonSerializer, WrongTypesKeepDefaultsAndAreReportedOnce) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {R"({"level":"five"})", "level"},
        {R"({"level":1.5})", "level"},
        {R"({"level":3000000000})", "level"},
        {R"({"level":null})", "level"},
        {R"({"name":7})", "name"},
        {R"({"recruited":1})", "recruited"},
        {R"({"rarity":"Epic"})", "rarity"},
        {R"({"stats":[1]})", "stats"},
        {R"({"stats":{"levels":{"a":1}}})", "stats.levels"},
        {R"({"stats":{"speed":1e300}})", "stats.speed"},
        {R"({"kills":[]})", "kills"},
        {R"({"slot":"first"})", "slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        enginetest::LogCapture log;
        Hero hero;
        ASSERT_TRUE(JsonSerializer::FromJson(c.text, hero));
        EXPECT_EQ(JsonSerializer::ToJson(hero, false), JsonSerializer::ToJson(Hero{}, false));
        EXPECT_EQ(log.Count(LogLevel::Warning, "wrong type"), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.path), 1);
    }
}

TEST(JsonSerializer, BadElementsKeepTheirPlaceAndTheRestIsRead) {
    enginetest::LogCapture log;
    Hero hero;
    ASSERT_TRUE(JsonSerializer::FromJson(
        R"({"level":9,"stats":{"levels":[1,"x",3]},"history":[{"speed":"fast","range":4},7],"kills":{"a":1,"b":"x"}})",
        hero));
    EXPECT_EQ(hero.level, 9);
    EXPECT_EQ(hero.stats.levels, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(hero.history.size(), 2u);
    EXPECT_FLOAT_EQ(hero.history[0].speed, 3.5f);
    EXPECT_DOUBLE_EQ(hero.history[0].range, 4.0);
    EXPECT_EQ(hero.kills, (std::map<std::string, int>{{"a", 1}}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "4 values had the wrong type"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "stats.levels[1], history[0].speed, history[1], kills.b"), 1);
}

TEST(JsonSerializer, HooksRunOnNestedRecordsInTheRightOrder) {
    SaveLike save;
    save.sets.map["wallet"].map = {{2, R"({"amount":5})"}, {1, "a"}};
    save.sets.map["roster"].map = {};
    save.extra.resize(2);
    save.extra[1].map[7] = "seven";

    // Before writing: the outer hook first, so that the inner hooks see the copies it made.
    const std::string text = JsonSerializer::ToJson(save, false);
    EXPECT_EQ(text, R"({"version":2,"sets":{"m_Keys":["roster","wallet"],"m_Values":[{"m_Keys":[],"m_Values":[]},)"
                    R"({"m_Keys":[1,2],"m_Values":["a","{\"amount\":5}"]}]},)"
                    R"("extra":[{"m_Keys":[],"m_Values":[]},{"m_Keys":[7],"m_Values":["seven"]}]})");
    EXPECT_EQ(save.sets.beforeCalls, 1);
    EXPECT_EQ(save.sets.m_Keys, (std::vector<std::string>{"roster", "wallet"})); // refreshed in place
    EXPECT_EQ(save.extra[1].beforeCalls, 1);

    // After reading: inner records first, so that the outer map is built from complete values.
    SaveLike back;
    ASSERT_TRUE(JsonSerializer::FromJson(text, back));
    EXPECT_EQ(back.sets.afterCalls, 1);
    ASSERT_EQ(back.sets.map.count("wallet"), 1u);
    EXPECT_EQ(back.sets.map.at("wallet").map.at(2), R"({"amount":5})");
    EXPECT_EQ(back.sets.map.at("wallet").afterCalls, 1);
    EXPECT_EQ(back.extra[1].map.at(7), "seven");

    // A const record gives the same text and is left untouched.
    const SaveLike& constant = save;
    save.sets.map["new"] = {};
    const std::size_t keysBefore = save.sets.m_Keys.size();
    EXPECT_NE(JsonSerializer::ToJson(constant, false), text);
    EXPECT_EQ(save.sets.m_Keys.size(), keysBefore);
    EXPECT_EQ(save.sets.beforeCalls, 1);
}

TEST(JsonSerializer, EmptyDictionaryHasTwoEmptyLists) {
    IdToText empty;
    EXPECT_EQ(JsonSerializer::ToJson(empty, false), R"({"m_Keys":[],"m_Values":[]})");
    IdToText back;
    back.map[1] = "stale";
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"m_Keys":[],"m_Values":[]})", back));
    EXPECT_TRUE(back.map.empty());
}

TEST(JsonSerializer, SixtyFourBitIntegersAreExact) {
    const std::int64_t signedValues[] = {std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(), (std::int64_t{1} << 53) + 1,
                                         (std::int64_t{1} << 62) + 638512345678901234};
    for (std::int64_t value : signedValues) {
        Numbers numbers;
        numbers.signed64 = value;
        numbers.unsigned64 = std::numeric_limits<std::uint64_t>::max() - 1;
        std::string text = JsonSerializer::ToJson(numbers, false);
        EXPECT_NE(text.find("\"signed64\":" + std::to_string(value) + ","), std::string::npos) << text;
        Numbers back;
        ASSERT_TRUE(JsonSerializer::FromJson(text, back));
        EXPECT_EQ(back.signed64, value);
        EXPECT_EQ(back.unsigned64, numbers.unsigned64);
    }
    enginetest::LogCapture log;
    Numbers narrow;
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"small":128,"unsigned64":-1})", narrow));
    EXPECT_EQ(narrow.small, 0);
    EXPECT_EQ(narrow.unsigned64, 0u);
}

TEST(JsonSerializer, FloatsPrintTheirShortestRoundTripText) {
    struct Case {
        float single;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},     {1.0f, "1.0"},         {-2.5f, "-2.5"},          {123456.79f, "123456.79"},
        {1e-45f, "1e-45"}, {0.3f, "0.3"},         {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Numbers numbers;
        numbers.single = c.single;
        std::string text = JsonSerializer::ToJson(numbers, false);
        EXPECT_NE(text.find(std::string("\"single\":") + c.text + ","), std::string::npos) << text;
        Numbers back;
        ASSERT_TRUE(JsonSerializer::FromJson(text, back));
        EXPECT_EQ(std::memcmp(&back.single, &c.single, sizeof(float)), 0);
    }
    Numbers doubles;
    doubles.twice = 0.1;
    EXPECT_NE(JsonSerializer::ToJson(doubles, false).find("\"twice\":0.1}"), std::string::npos);
    doubles.twice = 1.0 / 3.0;
    EXPECT_NE(JsonSerializer::ToJson(doubles, false).find("\"twice\":0.3333333333333333}"), std::string::npos);
    doubles.twice = std::nan("");
    EXPECT_NE(JsonSerializer::ToJson(doubles, false).find("\"twice\":null}"), std::string::npos);
}

TEST(JsonSerializer, MalformedTextFailsWithAPositionAndLeavesTheRecordAlone) {
    const char* texts[] = {"", "{", R"({"level":})", "[1,2", "nul", R"({"level":1} trailing)", "{\"name\":\"\x01\"}",
                           "{\"level\":01}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Hero hero;
        hero.level = 42;
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromJson(text, hero, &error));
        EXPECT_NE(error.find("line 1, column"), std::string::npos) << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
        EXPECT_EQ(hero.level, 42);
    }
    std::string error;
    Hero hero;
    EXPECT_FALSE(JsonSerializer::FromJson("{\n  \"level\": 3,\n  oops\n}", hero, &error));
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
    EXPECT_FALSE(JsonSerializer::FromJson("[1,2]", hero, &error));
    EXPECT_NE(error.find("wrong type"), std::string::npos);
    EXPECT_FALSE(JsonSerializer::FromJson("{", hero)); // no error pointer: still no throw
    EXPECT_TRUE(JsonSerializer::FromJson("{}", hero));
}

TEST(JsonSerializer, InvalidUtf8IsReplacedInsteadOfThrowing) {
    Hero hero;
    hero.name = "bad \xff\xfe text";
    std::string text;
    EXPECT_NO_THROW(text = JsonSerializer::ToJson(hero, false));
    EXPECT_NE(text.find("bad \xEF\xBF\xBD\xEF\xBF\xBD text"), std::string::npos);
}

TEST(JsonSerializer, RecordsAlsoConvertThroughPlainNlohmannCode) {
    Stats stats;
    stats.levels = {4};
    engine::OrderedJson value = stats;
    EXPECT_EQ(value.dump(), R"({"speed":3.5,"range":0.25,"levels":[4]})");
    auto back = value.get<Stats>();
    EXPECT_EQ(back.levels, (std::vector<int>{4}));
}

} // namespace
