/*
 * Checks typed reading of parsed JSON, where a bad value never stops the reading: the call returns
 * a fallback and adds a message with the file name and the path inside. Readers for nested objects
 * and list elements put their messages into the list of the reader they came from, so the root's
 * Errors() holds them all in the order they were found. Reading a field also makes it known, which
 * is why RejectUnknownFields comes after the reads.
 */
#include "engine/content/ContentReader.h"
#include "engine/json/JsonSerializer.h"

#include <array>

#include <gtest/gtest.h>

#include "LogCapture.h"

using engine::ContentLimit;
using engine::ContentReader;
using engine::LogLevel;
using engine::OrderedJson;

namespace {

OrderedJson Parse(const char* text) { return OrderedJson::parse(text); }

TEST(ContentReader, ErrorsNameTheFileAndThePathInside) {
    auto json = Parse(R"({"heroes":[{"speed":1},{"speed":2},{"speed":3},{"speed":-1}]})");
    ContentReader reader(json, "heroes.json");
    auto heroes = reader.Array("heroes");
    ASSERT_EQ(heroes.size(), 4u);
    std::vector<float> speeds;
    // Above(0) excludes 0 itself. The element with -1 breaks the limit, gets the default 2 and
    // leaves its message in the root reader under heroes[3].speed.
    for (auto& hero : heroes) speeds.push_back(hero.Float("speed", 2.0f, ContentLimit::Above(0)));
    EXPECT_EQ(speeds, (std::vector<float>{1, 2, 3, 2})); // the bad one falls back to the default
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{"heroes.json: heroes[3].speed: expected a number > 0"}));
    EXPECT_EQ(heroes[3].Path(), "heroes[3]");
}

TEST(ContentReader, ReadsEveryKindOfValue) {
    auto json = Parse(R"({"name":"Scout","speed":3.5,"level":4,"boss":true,"rarity":"Epic",
        "stats":{"hp":120,"regen":{"delay":2.5}},"levels":[1,2,3],"weights":[0.5,1],"tags":["a","b"]})");
    ContentReader reader(json, "hero.json");
    EXPECT_EQ(reader.StringRequired("name"), "Scout");
    EXPECT_FLOAT_EQ(reader.FloatRequired("speed"), 3.5f);
    EXPECT_EQ(reader.IntInRange("level", 1, 60), 4);
    EXPECT_TRUE(reader.BoolRequired("boss"));
    // The result is the position in the given list, counted from 0: "Epic" is the third name, so
    // 2.
    EXPECT_EQ(reader.EnumValue("rarity", {"Common", "Rare", "Epic", "Legendary"}), 2);
    auto stats = reader.Child("stats");
    EXPECT_EQ(stats.Int("hp", 0, ContentLimit::AtLeast(1)), 120);
    EXPECT_FLOAT_EQ(stats.Child("regen").FloatInRange("delay", 0, 10), 2.5f);
    EXPECT_EQ(reader.IntList("levels"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reader.FloatList("weights", ContentLimit::Between(0, 1)), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(reader.StringList("tags"), (std::vector<std::string>{"a", "b"}));
    // Optional fields that are absent give their defaults without an error.
    EXPECT_FLOAT_EQ(reader.Float("range", 7.0f), 7.0f);
    EXPECT_EQ(reader.Int("cost", 5), 5);
    EXPECT_FALSE(reader.Bool("hidden", false));
    EXPECT_EQ(reader.String("icon", "none"), "none");
    EXPECT_TRUE(reader.Has("speed"));
    EXPECT_FALSE(reader.Has("range"));
    // Passes because each top-level field of the JSON has been asked for by now. A field added to
    // the text above needs a read before this call.
    reader.RejectUnknownFields();
    EXPECT_TRUE(reader.Ok()) << reader.Errors().front();
}

TEST(ContentReader, BadValuesGiveDefaultsAndOneErrorEach) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each JSON holds a single mistake, so the reads below must produce exactly the one message
    // beside it. Nothing is converted to fit: 2.5 is not rounded and the text "3" is no integer.
    // 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so it fails as a
    // speed.
    const Case cases[] = {
        {R"({})", "f.json: count: missing, expected an integer from 1 to 7"},
        {R"({"count":0})", "f.json: count: expected an integer from 1 to 7"},
        {R"({"count":2.5})", "f.json: count: expected an integer from 1 to 7"},
        {R"({"count":"3"})", "f.json: count: expected an integer from 1 to 7"},
        {R"({"count":3,"speed":"fast"})", "f.json: speed: expected a number >= 0"},
        {R"({"count":3,"speed":1e39})", "f.json: speed: expected a number >= 0"},
        {R"({"count":3,"name":""})", "f.json: name: expected a non-empty text"},
        {R"({"count":3,"name":5})", "f.json: name: expected a non-empty text"},
        {R"({"count":3,"flag":"yes"})", "f.json: flag: expected true or false"},
        {R"({"count":3,"kind":"Huge"})", R"(f.json: kind: expected one of "Small", "Big")"},
        {R"({"count":3,"kind":1})", R"(f.json: kind: expected one of "Small", "Big")"},
    };
    static constexpr std::array<std::string_view, 2> kKinds = {"Small", "Big"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto json = Parse(c.json);
        ContentReader reader(json, "f.json");
        // A bad or missing count gives 0, which lies outside 1 to 7, as this call takes no
        // default. contains() is asked first because operator[] on a non-const object would insert
        // a null count.
        EXPECT_EQ(reader.IntInRange("count", 1, 7), json.contains("count") && json["count"] == 3 ? 3 : 0);
        EXPECT_FLOAT_EQ(reader.Float("speed", 1.0f, ContentLimit::AtLeast(0)), 1.0f);
        // An absent required name would add a second message to the cases about other fields, so
        // it is read only where present; kind is guarded for the same reason. speed and flag have
        // defaults and may be absent silently.
        if (json.contains("name")) {
            EXPECT_EQ(reader.StringRequired("name"), "");
        }
        EXPECT_TRUE(reader.Bool("flag", true));
        if (json.contains("kind")) {
            EXPECT_EQ(reader.EnumValue("kind", kKinds), -1);
        }
        EXPECT_EQ(reader.Errors(), (std::vector<std::string>{c.error}));
    }
}

TEST(ContentReader, MissingChildIsReportedOnceAndIsMute) {
    auto json = Parse(R"({"stats":5,"waves":[{"count":2},7,{"count":"x"}]})");
    ContentReader reader(json, "enemies.json");
    // The one message comes from Child itself, as 5 is no object. Reads on the resulting reader
    // add none: required ones give 0, the others their default.
    auto stats = reader.Child("stats");
    EXPECT_EQ(stats.IntRequired("hp"), 0);
    EXPECT_FLOAT_EQ(stats.FloatRequired("speed"), 0.0f);
    auto missing = reader.Child("drops");
    EXPECT_EQ(missing.Int("amount", 3), 3);
    auto waves = reader.Array("waves");
    ASSERT_EQ(waves.size(), 2u); // the element that is no object is left out
    EXPECT_EQ(waves[0].IntRequired("count"), 2);
    // Position 1 in the vector is element 2 of the JSON list, since the 7 between them was
    // dropped. The message still uses the position in the file, waves[2].
    EXPECT_EQ(waves[1].Int("count", 1), 1);
    EXPECT_EQ(reader.Array("bosses").size(), 0u);
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                   "enemies.json: stats: expected an object",
                                   "enemies.json: drops: missing, expected an object",
                                   "enemies.json: waves[1]: expected an object",
                                   "enemies.json: waves[2].count: expected an integer",
                                   "enemies.json: bosses: missing, expected a list",
                               }));
}

TEST(ContentReader, BadListElementsAreLeftOutAndNamed) {
    auto json = Parse(R"({"levels":[1,-2,"x",4],"names":["a",1],"weights":{}})");
    ContentReader reader(json, "levels.json");
    // -2 breaks the limit and "x" has the wrong type; both are skipped without a placeholder, so
    // the result is shorter than the list and its positions no longer match the file's.
    EXPECT_EQ(reader.IntList("levels", ContentLimit::AtLeast(0)), (std::vector<int>{1, 4}));
    EXPECT_EQ(reader.StringList("names"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(reader.FloatList("weights").empty());
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                   "levels.json: levels[1]: expected an integer >= 0",
                                   "levels.json: levels[2]: expected an integer >= 0",
                                   "levels.json: names[1]: expected a text",
                                   "levels.json: weights: expected a list",
                               }));
}

TEST(ContentReader, UnknownFieldsAndCallerErrorsAreCollected) {
    auto json = Parse(R"({"id":"scout","sped":3,"stats":{"hp":1,"hq":2}})");
    ContentReader reader(json, "heroes.json");
    reader.StringRequired("id");
    // speed is optional, so its absence passes silently here. The misspelt "sped" comes to light
    // only through RejectUnknownFields.
    reader.Float("speed", 1.0f);
    auto stats = reader.Child("stats");
    stats.Int("hp", 1);
    // Covers the fields of stats alone. It runs before the root's own check, which puts stats.hq
    // ahead of sped in the list.
    stats.RejectUnknownFields();
    reader.RejectUnknownFields();
    reader.AddError("id", "duplicate id \"scout\"");
    // With no field name the message follows the file name directly, for mistakes that belong to
    // the whole file.
    reader.AddError(nullptr, "no hero is the leader");
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                   "heroes.json: stats.hq: unknown field",
                                   "heroes.json: sped: unknown field",
                                   "heroes.json: id: duplicate id \"scout\"",
                                   "heroes.json: no hero is the leader",
                               }));
    // The capture must exist before LogErrors runs. Each of the four collected messages becomes
    // its own error entry.
    enginetest::LogCapture log;
    reader.LogErrors();
    EXPECT_EQ(log.Count(LogLevel::Error, "heroes.json: "), 4);
}

TEST(ContentReader, TopLevelThatIsNoObjectIsOneError) {
    auto json = Parse("[1,2]");
    ContentReader reader(json, "list.json");
    // The root behaves like a child that is no object: the read gives 0 and adds no "missing"
    // message for a. The one error has no path, as it concerns the top level.
    EXPECT_EQ(reader.IntRequired("a"), 0);
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{"list.json: expected an object"}));
}

} // namespace
