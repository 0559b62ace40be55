/*
 * Small records are written to JSON text and read back, and the text, the values, the hook calls
 * and the logged warnings are checked. The records in jsontest are made known to the serializer by
 * macros that list their saved members. A second group of tests compares the project's own reader
 * and writer with nlohmann's on fixed, random and damaged texts, through helpers that return an
 * assertion result. The last group reads records straight from the text and by way of a document,
 * and expects the same record and the same log lines from both.
 */
#include "engine/json/JsonSerializer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "LogCapture.h"

using engine::JsonSerializer;
using engine::LogLevel;

namespace jsontest {

// Saved as its number and not its name: Rare is written as 1, and the text "Epic" is refused as a
// wrong type.
enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// The defaults are not zero, so a member that kept its default can be told from one that was read
// as zero. Tests also build this as Stats{1.5f, 2.0, {1, 2}}, which depends on the order of the
// members.
struct Stats {
    float speed = 3.5f;
    double range = 0.25;
    std::vector<int> levels;
};
// The order of the names here is the order of the members in the text.
ENGINE_JSON_RECORD(Stats, speed, range, levels)

struct Hero {
    // Between them the members cover text, whole numbers, an enum, a flag, a nested record, a list
    // of records, a map and an optional. An empty slot is written as null.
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
    // The map is not named in the macro below, so it reaches the text only through the two lists.
    // The two counters are left out as well and can count hook calls without changing the text.
    std::map<Key, Value> map;
    std::vector<Key> m_Keys;
    std::vector<Value> m_Values;
    int beforeCalls = 0;
    int afterCalls = 0;

    // The lists are emptied first, so that writing the same record twice does not double them.
    // Both are filled in one walk over the map, so entry i of one belongs to entry i of the other,
    // in key order.
    void OnBeforeSerialize() {
        ++beforeCalls;
        m_Keys.clear();
        m_Values.clear();
        for (const auto& [key, value] : map) {
            m_Keys.push_back(key);
            m_Values.push_back(value);
        }
    }
    // The map is emptied first, so that entries from before the read do not survive. Lists of
    // different lengths cannot be paired and leave the map empty. When a key is repeated, the
    // later value replaces the earlier one.
    void OnAfterDeserialize() {
        ++afterCalls;
        map.clear();
        if (m_Keys.size() != m_Values.size()) return;
        for (std::size_t i = 0; i < m_Keys.size(); ++i) map[m_Keys[i]] = m_Values[i];
    }
};
// The parentheses keep the commas inside the template lists from splitting them into separate
// macro arguments.
ENGINE_JSON_TEMPLATE_RECORD((class Key, class Value), (ListDictionary<Key, Value>), m_Keys, m_Values)

using IdToText = ListDictionary<int, std::string>;
using KeyToSet = ListDictionary<std::string, IdToText>;

struct SaveLike {
    int version = 2;
    // A dictionary whose values are dictionaries again, so hooks have to run at two levels, one
    // inside the other.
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
// The tests search the text for a number together with what follows it: a comma after signed64 and
// single, the closing brace after twice. Reordering this list would break those searches.
ENGINE_JSON_RECORD(Numbers, signed64, unsigned64, small, single, twice)

// More members than a record's inline room, for the reader's overflow.
struct Wide {
    int f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f8 = 0, f9 = 0, f10 = 0, f11 = 0, f12 = 0, f13 = 0,
        f14 = 0;
    std::string last;
};
ENGINE_JSON_RECORD(Wide, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, last)

// A record text inside a record, parsed by the outer record's hook while the outer parse still reads.
struct Envelope {
    std::string inner;
    int after = 0;
    Hero parsed;
    // parsed is not named in the macro, so only this hook fills it. If inner is not valid JSON,
    // the inner read fails and parsed keeps its defaults.
    void OnAfterDeserialize() { JsonSerializer::FromJson(inner, parsed); }
};
ENGINE_JSON_RECORD(Envelope, inner, after)

// A tree of records, for paths deeper than the reader keeps inline.
struct Node {
    std::vector<Node> children;
    int value = 0;
};
ENGINE_JSON_RECORD(Node, children, value)

} // namespace jsontest

namespace {
using namespace jsontest;

TEST(JsonSerializer, WritesFieldsInDeclarationOrder) {
    Hero hero;
    hero.history.push_back(Stats{1.5f, 2.0, {1, 2}});
    hero.kills["slime"] = 3;
    // The enum appears as 1, the double 2.0 keeps its ".0" so that it stays a floating-point
    // number when read, and the empty optional is null.
    EXPECT_EQ(JsonSerializer::ToJson(hero, false),
              R"({"name":"Scout","level":1,"rarity":1,"savedDate":0,"recruited":false,)"
              R"("stats":{"speed":3.5,"range":0.25,"levels":[]},"history":[{"speed":1.5,"range":2.0,"levels":[1,2]}],)"
              R"("kills":{"slime":3},"slot":null})");
}

TEST(JsonSerializer, PrettyTextIndentsWithFourSpaces) {
    Stats stats;
    // An empty list stays on one line as [] even in indented text.
    EXPECT_EQ(JsonSerializer::ToJson(stats, true), "{\n    \"speed\": 3.5,\n    \"range\": 0.25,\n    \"levels\": []\n}");
}

TEST(JsonSerializer, RoundTripsEveryKindOfField) {
    Hero hero;
    hero.name = "Ränger \"quoted\"\n";
    hero.level = -7;
    hero.rarity = Rarity::Legendary;
    // About 5.25e18, far beyond 32 bits but below the signed 64-bit maximum of about 9.22e18.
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
    // A whole number is accepted for a float member, and null is a proper value for an optional.
    // The unknown members, one of them nested, must be skipped without losing the place in the
    // text.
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
    // Each text has one fault. 3000000000 is a whole number but exceeds the int maximum of
    // 2147483647, and 1e300 exceeds the float maximum of about 3.4e38. No conversion is made
    // between kinds, so 1 is not a flag and null is not a number.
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
        // Made anew for each case, so that the counts below see the warnings of this case alone.
        enginetest::LogCapture log;
        Hero hero;
        ASSERT_TRUE(JsonSerializer::FromJson(c.text, hero));
        // Comparing the written text with that of a fresh record checks all saved members at once,
        // including those the bad value should not have touched.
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
    // The bad element becomes 0 and is not dropped, since dropping it would move the 3 from index
    // 2 to index 1.
    EXPECT_EQ(hero.stats.levels, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(hero.history.size(), 2u);
    EXPECT_FLOAT_EQ(hero.history[0].speed, 3.5f);
    EXPECT_DOUBLE_EQ(hero.history[0].range, 4.0);
    // A map entry has no place to keep, so the key with the bad value is left out altogether.
    EXPECT_EQ(hero.kills, (std::map<std::string, int>{{"a", 1}}));
    // One warning stands for the whole read. The four values are "x" in levels, "fast" as a speed,
    // the 7 in history and "x" in kills.
    EXPECT_EQ(log.Count(LogLevel::Warning, "4 values had the wrong type"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "stats.levels[1], history[0].speed, history[1], kills.b"), 1);
}

TEST(JsonSerializer, HooksRunOnNestedRecordsInTheRightOrder) {
    SaveLike save;
    // Key 2 is given before key 1, but the map sorts them, so the text below lists 1 first. One of
    // the values is itself JSON and must come back as plain text, with its quotes escaped on the
    // way.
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
    // The outer hook copies each inner dictionary into its map, so the count of 1 was already
    // there when the copy was made. Had the outer hook run first, this copy would show 0 calls and
    // an empty map.
    EXPECT_EQ(back.sets.map.at("wallet").afterCalls, 1);
    EXPECT_EQ(back.extra[1].map.at(7), "seven");

    // A const record gives the same text and is left untouched.
    const SaveLike& constant = save;
    save.sets.map["new"] = {};
    const std::size_t keysBefore = save.sets.m_Keys.size();
    // The text now holds the new key, so the hooks did run for the const record. The checks after
    // it show that they ran on something other than save, whose lists and counter have not moved.
    EXPECT_NE(JsonSerializer::ToJson(constant, false), text);
    EXPECT_EQ(save.sets.m_Keys.size(), keysBefore);
    EXPECT_EQ(save.sets.beforeCalls, 1);
}

TEST(JsonSerializer, EmptyDictionaryHasTwoEmptyLists) {
    IdToText empty;
    EXPECT_EQ(JsonSerializer::ToJson(empty, false), R"({"m_Keys":[],"m_Values":[]})");
    IdToText back;
    // An entry that is not in the text: it has to be gone after the read.
    back.map[1] = "stale";
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"m_Keys":[],"m_Values":[]})", back));
    EXPECT_TRUE(back.map.empty());
}

TEST(JsonSerializer, SixtyFourBitIntegersAreExact) {
    // The two limits of the type, then 2^53 + 1, the first whole number a double cannot hold, and
    // a larger value that a double would also round. A reader or writer that went through double
    // would change the last two.
    const std::int64_t signedValues[] = {std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(), (std::int64_t{1} << 53) + 1,
                                         (std::int64_t{1} << 62) + 638512345678901234};
    for (std::int64_t value : signedValues) {
        Numbers numbers;
        numbers.signed64 = value;
        // 18446744073709551614 is above the signed 64-bit maximum, so it must be handled as
        // unsigned all the way.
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
    // 128 is one more than an int8 can hold, and -1 has no unsigned form. Both members keep their
    // default 0 and do not wrap round to -128 or to the largest value.
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"small":128,"unsigned64":-1})", narrow));
    EXPECT_EQ(narrow.small, 0);
    EXPECT_EQ(narrow.unsigned64, 0u);
}

TEST(JsonSerializer, FloatsPrintTheirShortestRoundTripText) {
    struct Case {
        float single;
        const char* text;
    };
    // The digits are the fewest that give back the same float. Widened to double first, 0.1f would
    // print as 0.10000000149011612. Whole values keep ".0", and the list includes the smallest and
    // the largest positive float.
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
        // The bytes are compared so that no rounding difference gets through.
        EXPECT_EQ(std::memcmp(&back.single, &c.single, sizeof(float)), 0);
    }
    Numbers doubles;
    doubles.twice = 0.1;
    EXPECT_NE(JsonSerializer::ToJson(doubles, false).find("\"twice\":0.1}"), std::string::npos);
    doubles.twice = 1.0 / 3.0;
    EXPECT_NE(JsonSerializer::ToJson(doubles, false).find("\"twice\":0.3333333333333333}"), std::string::npos);
    // JSON has no way to write NaN, so null takes its place.
    doubles.twice = std::nan("");
    EXPECT_NE(JsonSerializer::ToJson(doubles, false).find("\"twice\":null}"), std::string::npos);
}

TEST(JsonSerializer, MalformedTextFailsWithAPositionAndLeavesTheRecordAlone) {
    // In the text with "trailing", a complete and valid object comes before the fault. The level
    // must still not be taken from it, so the whole text has to be checked before the record is
    // changed.
    const char* texts[] = {"", "{", R"({"level":})", "[1,2", "nul", R"({"level":1} trailing)", "{\"name\":\"\x01\"}",
                           "{\"level\":01}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Hero hero;
        // Neither the default 1 nor a value found in the texts, so both a reset and a partial read
        // would show.
        hero.level = 42;
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromJson(text, hero, &error));
        EXPECT_NE(error.find("line 1, column"), std::string::npos) << error;
        // The bracketed prefix of nlohmann's own messages must not appear in the error.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
        EXPECT_EQ(hero.level, 42);
    }
    std::string error;
    Hero hero;
    // The fault is on the third line, which shows that line breaks are counted.
    EXPECT_FALSE(JsonSerializer::FromJson("{\n  \"level\": 3,\n  oops\n}", hero, &error));
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
    // This text is valid JSON, but a list cannot fill a record. At the top level a wrong type
    // makes the whole read fail, where inside a record it only leaves a default.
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
    // EF BF BD is the UTF-8 form of the replacement character U+FFFD. Each of the two bad bytes
    // gets one of its own.
    EXPECT_NE(text.find("bad \xEF\xBF\xBD\xEF\xBF\xBD text"), std::string::npos);
}

// The reader and writer are our own for speed; nlohmann's are the reference they must match byte for byte
// and type for type (a whole number without a sign is unsigned, -0.0 is not 0.0).
bool SameValue(const engine::OrderedJson& a, const engine::OrderedJson& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case engine::OrderedJson::value_t::object: {
        if (a.size() != b.size()) return false;
        // Both iterators advance together, and j needs no end check of its own because the sizes
        // were found equal.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !SameValue(i.value(), j.value())) return false;
        }
        return true;
    }
    case engine::OrderedJson::value_t::array: {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameValue(a[i], b[i])) return false;
        }
        return true;
    }
    case engine::OrderedJson::value_t::number_float: {
        double x = a.get<double>();
        double y = b.get<double>();
        // Comparing bytes tells -0.0 from 0.0, which == would call equal.
        return std::memcmp(&x, &y, sizeof(double)) == 0;
    }
    default:
        return a == b;
    }
}

// Parses with both readers and reports any difference in success, value or error text.
testing::AssertionResult ReadsAsNlohmann(const std::string& text) {
    engine::OrderedJson expected;
    std::string expectedError;
    bool expectedOk = true;
    try {
        expected = engine::OrderedJson::parse(text);
    } catch (const std::exception& e) {
        expectedOk = false;
        expectedError = e.what();
        // nlohmann's message begins with a bracketed name and number. Everything up to the first
        // "] " is cut off, and the rest must equal our error exactly.
        expectedError = expectedError.substr(expectedError.find("] ") + 2);
    }
    engine::OrderedJson value;
    std::string error;
    bool ok = JsonSerializer::Parse(text, value, &error);
    // The outcomes are compared first. After this line both readers have succeeded or both have
    // failed, so either the errors or the values can be compared.
    if (ok != expectedOk) return testing::AssertionFailure() << "read " << (ok ? "succeeded" : "failed: " + error);
    if (!ok && error != expectedError) return testing::AssertionFailure() << error << " / " << expectedError;
    if (ok && !SameValue(value, expected))
        return testing::AssertionFailure() << value.dump() << " / " << expected.dump();
    return testing::AssertionSuccess();
}

testing::AssertionResult WritesAsNlohmann(const engine::OrderedJson& value) {
    // Indent 4 is the indented form and -1 the compact one. The replace handler keeps nlohmann
    // from throwing on text that is not UTF-8.
    for (int indent : {4, -1}) {
        std::string expected = value.dump(indent, ' ', false, engine::OrderedJson::error_handler_t::replace);
        std::string text = JsonSerializer::Dump(value, indent == 4);
        if (text != expected) return testing::AssertionFailure() << text << "\n / \n" << expected;
    }
    return testing::AssertionSuccess();
}

TEST(JsonSerializer, ReadsEveryTextExactlyAsNlohmann) {
    // The numbers include whole values one past each 64-bit limit, which nlohmann reads as
    // floating point, and exponents too large or too small for a double. The deep lists go well
    // beyond any record, one with an object between the levels.
    const std::string texts[] = {
        "{}", "[]", " \t\r\n{ \"a\" : [ 1 , 2 ] } \n", "true", "false", "null", "42", "\"top\"",
        R"([0, -0, 1, -1, 1.5, -0.0, 0.0, 1e2, 1E+2, 2e-3, 1.25e-7, 123456789.123456789, 0.1, 5e-324,)"
        R"( 2.2250738585072014e-308])",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809,)"
        R"( 99999999999999999999999])",
        R"([1e308, 1e309, -1e400, 1e-400])",
        R"(["plain", "\u00e9\u20AC\ud83d\ude00", "\"\\\/\b\f\n\r\t", "\u0000", "Ü星😀", "\u001f\u007f", ""])",
        "{\"a\":1,\"b\":2,\"a\":3}", // a repeated key: the last value in the first place
        "\xEF\xBB\xBF{\"bom\":true}", "\xEF\xBB{}",
        std::string(300, '[') + std::string(300, ']'), // deeper than our reader goes
        std::string(150, '[') + "{\"k\":" + std::string(40, '[') + std::string(40, ']') + "}" + std::string(150, ']'),
        // Malformed texts: the error must name the same place and reason.
        "", " ", "{", "[1,]", "{\"a\":1,}", "01", "1.", ".5", "-", "+1", "1e", "1e+", "-01", "tru", "nul", "falsey",
        "\"abc", "\"a\x01z\"", "\"\\x\"", "\"\\u12\"", "\"\\u12g4\"", "\"\\ud800\"", "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\xFF\"", "\"\x80\"",
        "{\"a\" 1}", "[1 2]", "{1:2}", "[1]x", "// note\n{}", std::string("[1]\0", 4), "NaN", "Infinity", "[-]",
        "{\"a\":1}{", "[\"\\", "\"\\u",
    };
    for (const auto& text : texts) EXPECT_TRUE(ReadsAsNlohmann(text)) << text;

    // Far deeper than any record: read without exhausting the stack (and compared only at the top, since
    // comparing or printing it would recurse as deep).
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    engine::OrderedJson value;
    ASSERT_TRUE(JsonSerializer::Parse(deep, value));
    EXPECT_TRUE(value.is_array());
}

TEST(JsonSerializer, WritesEveryValueExactlyAsNlohmann) {
    using engine::OrderedJson;
    // Read by nlohmann, so that a fault in our own reader cannot hide one in the writer.
    OrderedJson value = OrderedJson::parse(R"({"empty object": {}, "empty list": [], "nested": [[], {}, [[1]]],
        "numbers": [0, -0, -1, 18446744073709551615, -9223372036854775808, 0.1, -0.0, 1e20, 1e-5, 12.5,
            3.4028234663852886e+38],
        "texts": ["", "plain", "\"\\/\b\f\n\r\t", "\u0000\u0001\u001f\u007f", "Ü星😀"],
        "flags": [true, false, null]})");
    EXPECT_TRUE(WritesAsNlohmann(value));
    value["float specials"] = {std::nan(""), std::numeric_limits<double>::infinity()};
    // Sequences that are invalid in different ways: bytes that never occur in UTF-8, characters
    // cut off at the end, an overlong form and a surrogate. The number of replacement characters
    // must agree for each.
    value["bad utf-8"] = {"bad \xff\xfe text", "\xE2\x82", "\xC0\x80 \xED\xA0\x80", "cut \xF0\x9F\x98"};
    value["key \xff"] = 1;
    EXPECT_TRUE(WritesAsNlohmann(value));
    // JSON has no binary type, but nlohmann still prints such a value, and the writer must follow
    // it.
    EXPECT_TRUE(WritesAsNlohmann(OrderedJson::binary({1, 2, 3})));
    for (const char* scalar : {"1", "\"x\"", "null", "[]", "{}"})
        EXPECT_TRUE(WritesAsNlohmann(OrderedJson::parse(scalar))) << scalar;
}

// Random values of every kind, their texts and damaged copies of them: the two readers and writers agree.
class RandomJson {
public:
    // The generator's sequence is fixed by the standard for a given seed, so a failing round can
    // be run again.
    explicit RandomJson(unsigned seed) : _random(seed) {}

    // Below depth 3 only the first six cases can be drawn, and they are all scalars, so the
    // recursion always ends: starting from depth 0, lists and objects nest at most four deep.
    engine::OrderedJson Value(int depth) {
        switch (Below(depth > 3 ? 6 : 8)) {
        case 0: return nullptr;
        case 1: return Below(2) == 1;
        // Shifting by 0 to 63 bits gives numbers of every length. Without it nearly all would have
        // about 19 digits. The signed shift keeps the sign.
        case 2: return static_cast<std::int64_t>(_random()) >> Below(64);
        case 3: return static_cast<std::uint64_t>(_random()) >> Below(64);
        case 4: return Double();
        case 5: return Text();
        case 6: {
            engine::OrderedJson list = engine::OrderedJson::array();
            for (int n = Below(5); n > 0; --n) list.push_back(Value(depth + 1));
            return list;
        }
        default: {
            engine::OrderedJson object = engine::OrderedJson::object();
            // Text may return the same key twice or an empty one. A repeated key overwrites, so
            // the object can end up with fewer members than were drawn.
            for (int n = Below(5); n > 0; --n) object[Text()] = Value(depth + 1);
            return object;
        }
        }
    }

    // Removes, inserts or replaces one byte. The result may still be valid JSON, which does no
    // harm, as the callers only check that both readers agree on it.
    std::string Damage(std::string text) {
        static const char kBytes[] = "{}[],:\"\\-+.eE0123456789 tfnu\x01\x80\xC3\xFF";
        // An empty text is handled apart, because Below(0) would divide by zero.
        std::size_t at = text.empty() ? 0 : Below(static_cast<int>(text.size()));
        // The -1 leaves out the zero byte that ends the array.
        char byte = kBytes[Below(sizeof(kBytes) - 1)];
        switch (Below(3)) {
        case 0: if (!text.empty()) text.erase(at, 1); break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte); break;
        default: if (!text.empty()) text[at] = byte; break;
        }
        return text;
    }

private:
    // Returns 0 to n - 1, and n must be greater than zero.
    int Below(int n) { return static_cast<int>(_random() % static_cast<std::uint64_t>(n)); }

    double Double() {
        switch (Below(4)) {
        // Eighths from -125 to 124.875, which a double holds exactly and which print short.
        case 0: return static_cast<double>(Below(2000) - 1000) / 8.0;
        // Dropping 11 of 64 bits leaves 53, as many as a double keeps exactly. The scale then runs
        // from 2^-100 to 2^99.
        case 1: return std::ldexp(static_cast<double>(_random() >> 11), Below(200) - 100);
        // A float widened to double usually needs many digits, which tests the long forms.
        case 2: return static_cast<double>(static_cast<float>(Below(100000)) * 0.001f);
        default: {
            // Any bit pattern at all, which can also give very small or very large values. NaN and
            // infinity become 0.5, as they have no JSON number.
            std::uint64_t bits = _random();
            double value = 0.0;
            std::memcpy(&value, &bits, sizeof(value));
            return std::isfinite(value) ? value : 0.5;
        }
        }
    }

    std::string Text() {
        static const char* const kPieces[] = {"a", "Z", " ", "\"", "\\", "/", "\b", "\n", "\t", "\x01", "\x1f", "\x7f",
                                              "\xC3\x9C", "\xE6\x98\x9F", "\xF0\x9F\x98\x80", "{\"k\":[1]}"};
        std::string text;
        for (int n = Below(8); n > 0; --n) text += kPieces[Below(std::size(kPieces))];
        // The pieces are whole characters, so a single byte from 0x80 to 0xFF after them is never
        // valid UTF-8.
        if (Below(20) == 0) text += static_cast<char>(0x80 + Below(128)); // now and then not UTF-8
        return text;
    }

    std::mt19937_64 _random;
};

TEST(JsonSerializer, RandomValuesAndDamagedTextsReadAndWriteAsNlohmann) {
    RandomJson random(20240611);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        engine::OrderedJson value = random.Value(0);
        ASSERT_TRUE(WritesAsNlohmann(value));
        for (int indent : {4, -1}) {
            std::string text = value.dump(indent, ' ', false, engine::OrderedJson::error_handler_t::replace);
            ASSERT_TRUE(ReadsAsNlohmann(text)) << text;
            // Each damaged copy starts from the intact text, so the faults do not add up. With two
            // forms per round, 400 rounds read 800 intact and 3200 damaged texts.
            for (int damage = 0; damage < 4; ++damage) {
                std::string damaged = random.Damage(text);
                ASSERT_TRUE(ReadsAsNlohmann(damaged)) << damaged;
            }
        }
    }
}

// Reads a text into a record both ways, straight from the text and through nlohmann's document: the same
// outcome, the same record and the same log lines.
template <class Record> testing::AssertionResult ReadsStraightAsThroughADocument(const std::string& text) {
    Record straight, throughDocument;
    bool straightOk = false, documentOk = false;
    std::vector<std::string> straightLog, documentLog;
    {
        // Each way of reading has its own block, so one capture is gone before the next begins and
        // the two lists of lines stay apart.
        enginetest::LogCapture log;
        straightOk = JsonSerializer::FromJson(text, straight);
        straightLog = log.Texts();
    }
    {
        enginetest::LogCapture log;
        engine::OrderedJson document;
        // If the text does not parse, the && skips the conversion and the record keeps its
        // defaults, which is also what a failed straight read must leave.
        documentOk = JsonSerializer::Parse(text, document) && JsonSerializer::FromJsonValue(document, throughDocument);
        documentLog = log.Texts();
    }
    if (straightOk != documentOk) return testing::AssertionFailure() << "straight read " << straightOk;
    // The records have no == of their own, so their written texts stand in for them.
    if (JsonSerializer::ToJson(straight, false) != JsonSerializer::ToJson(throughDocument, false))
        return testing::AssertionFailure() << JsonSerializer::ToJson(straight, false) << "\n / \n"
                                           << JsonSerializer::ToJson(throughDocument, false);
    if (straightLog != documentLog)
        return testing::AssertionFailure() << (straightLog.empty() ? "" : straightLog.front()) << " / "
                                           << (documentLog.empty() ? "" : documentLog.front());
    return testing::AssertionSuccess();
}

TEST(JsonSerializer, RecordsReadStraightFromTheTextAsThroughADocument) {
    const std::string texts[] = {
        R"({"name":"Ada","level":3,"level":4,"name":7})",  // a repeated key: its last value counts
        R"({"lev\u0065l":9,"na\"me":"q","stats":{"levels":[1,"x",3,-2.5,null],"speed":"fast"}})",
        R"({"kills":{"a":1,"b":"two","a":"three","":4},"slot":null,"rarity":2.0,"savedDate":-9223372036854775808})",
        R"({"kills":{"b":1,"a":2,"b":3},"history":[{"range":1e300},{"speed":1e39},7,[]],"recruited":1})",
        R"({"level":18446744073709551615,"rarity":-1,"slot":"none","stats":[]})",
        R"( {"name" : "spaced" , "level" : 2 } )", "[]", "7", "null", "{", "{\"a\":1}x",
        "\xEF\xBB\xBF{\"level\":1}", R"({"level":123456789012345678901234567890})",
        R"({"sets":{"m_Keys":["a","b"],"m_Values":[{"m_Keys":[1],"m_Values":["x"]},{"m_Keys":"bad"}]},"extra":[5]})",
    };
    // Each text is read as both records. Members that belong to one are unknown to the other, so
    // skipping them is tested as well.
    for (const std::string& text : texts) {
        EXPECT_TRUE(ReadsStraightAsThroughADocument<Hero>(text)) << text;
        EXPECT_TRUE(ReadsStraightAsThroughADocument<SaveLike>(text)) << text;
    }

    // A full record's members replaced by random values of every kind.
    RandomJson random(20261227);
    Hero full;
    full.stats.levels = {1, 2};
    full.history = {Stats{}, Stats{}};
    full.kills = {{"slime", 3}};
    full.slot = 2;
    const engine::OrderedJson whole = JsonSerializer::ToJsonValue(full);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        engine::OrderedJson value = whole;
        // Seeded with the round and separate from the value generator, so which members get
        // replaced depends on the round alone.
        std::mt19937 pick(static_cast<unsigned>(round));
        for (auto member = value.begin(); member != value.end(); ++member)
            if (pick() % 3 == 0) *member = random.Value(2);
        if (round % 3 == 0) {  // a text of some size, whose containers' ends the reader notes as it checks
            engine::OrderedJson filler = engine::OrderedJson::array();
            // The list grows until its compact text reaches 5000 bytes. The record has no member
            // of that name, so the reader has to skip all of it.
            while (filler.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace).size() < 5000)
                filler.push_back(random.Value(1));
            value["filler"] = std::move(filler);
        }
        for (int indent : {-1, 4}) {
            const std::string text = value.dump(indent, ' ', false, engine::OrderedJson::error_handler_t::replace);
            ASSERT_TRUE(ReadsStraightAsThroughADocument<Hero>(text)) << text;
        }
    }
}

// Reading keeps no list of a parse's own: members past a record's inline room, paths deeper than the inline
// steps, and a parse begun from a hook inside another parse read as a document reads them.
TEST(JsonSerializer, WideDeepAndNestedParsesReadAsThroughADocument) {
    std::string wide = "{";
    // Gives "f1":11 up to "f14":154, each followed by a comma, so the object stays open for the
    // members added below.
    for (int i = 1; i <= 14; ++i) wide += "\"f" + std::to_string(i) + "\":" + std::to_string(i * 11) + ",";
    const std::string wideTexts[] = {
        wide + R"("f13":"x","f2":-2,"last":"end"})",  // repeated and wrong-typed members beyond the inline room
        wide + R"("f\u0031":5,"last":7})",
    };
    for (const std::string& text : wideTexts) EXPECT_TRUE(ReadsStraightAsThroughADocument<Wide>(text)) << text;
    Wide read;
    ASSERT_TRUE(JsonSerializer::FromJson(wideTexts[0], read));
    EXPECT_EQ(read.f2, -2);
    // f13 was first 143 and then "x". The last value counts, and as it has the wrong type the
    // default 0 stays, not the earlier 143.
    EXPECT_EQ(read.f13, 0);
    EXPECT_EQ(read.f14, 154);
    EXPECT_EQ(read.last, "end");

    // A wrong type twelve records down (25 steps of path) is named by its whole path.
    std::string deep, path;
    // Each turn opens one more record and adds two steps to the path, the member and its index.
    // Twelve turns give 24 steps, and value is the 25th.
    for (int i = 0; i < 12; ++i) {
        deep += R"({"value":1,"children":[)";
        path += "children[0].";
    }
    deep += R"({"value":"x"})";
    for (int i = 0; i < 12; ++i) deep += "]}";
    {
        enginetest::LogCapture log;
        Node tree;
        ASSERT_TRUE(JsonSerializer::FromJson(deep, tree));
        EXPECT_EQ(log.Count(LogLevel::Warning, "1 value had the wrong type and kept the default: " + path + "value"), 1);
        EXPECT_TRUE(ReadsStraightAsThroughADocument<Node>(deep));
    }

    // Each element's hook parses its inner record while the list around it is still being read; the outer
    // text is large enough for its containers' ends to matter.
    std::vector<Envelope> envelopes(40);
    for (std::size_t i = 0; i < envelopes.size(); ++i) {
        Hero hero;
        hero.name = "hero " + std::to_string(i);
        // Lists of 0 to 6 elements, each filled with the element's own number: hero 9 has two
        // nines. Contents taken from a neighbour would show at once.
        hero.stats.levels.assign(i % 7, static_cast<int>(i));
        envelopes[i].inner = JsonSerializer::ToJson(hero, false);
        envelopes[i].after = static_cast<int>(i) * 3;
    }
    const std::string outer = JsonSerializer::ToJson(envelopes, true);
    // Makes sure the text has the size this case needs, should the records ever shrink.
    ASSERT_GT(outer.size(), 4096u);
    std::vector<Envelope> back;
    ASSERT_TRUE(JsonSerializer::FromJson(outer, back));
    ASSERT_EQ(back.size(), envelopes.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].after, envelopes[i].after);
        EXPECT_EQ(back[i].parsed.name, "hero " + std::to_string(i));
        // The parentheses matter: this is i % 7 copies of i, where braces would make a list of two
        // numbers.
        EXPECT_EQ(back[i].parsed.stats.levels, std::vector<int>(i % 7, static_cast<int>(i)));
    }
}

TEST(JsonSerializer, RecordsAlsoConvertThroughPlainNlohmannCode) {
    Stats stats;
    stats.levels = {4};
    // The macro also provides the conversions nlohmann looks for by itself, so a record can be
    // assigned to a document and read back with get, without JsonSerializer.
    engine::OrderedJson value = stats;
    EXPECT_EQ(value.dump(), R"({"speed":3.5,"range":0.25,"levels":[4]})");
    auto back = value.get<Stats>();
    EXPECT_EQ(back.levels, (std::vector<int>{4}));
}

} // namespace
