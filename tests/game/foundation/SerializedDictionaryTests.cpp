/*
 * Maps are turned into JSON as two parallel lists, m_Keys and m_Values, and read back, and the
 * tests compare the exact text because the order of the lists is part of the format. The plain
 * dictionary keeps insertion order both ways; the sorted one orders its lists by key after
 * parsing. Lists that can't be paired up fail the parse and leave the map empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonSerializer.h"
#include "foundation/SerializedDictionary.h"
#include "foundation/SortedSerializedDictionary.h"
#include "foundation/StringPersistantDataPair.h"

namespace {

using engine::JsonSerializer;
using IntToString = SerializedDictionary<int, std::string>;

TEST(SerializedDictionaryTest, EmptyMapIsTwoEmptyListsAndReadsBackEmpty) {
    IntToString empty;
    EXPECT_EQ(JsonSerializer::ToJson(empty, false), R"({"m_Keys":[],"m_Values":[]})");
    IntToString parsed;
    // An entry from before the parse, to show that parsing replaces the content instead of adding
    // to it.
    parsed.Add(1, "stale");
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"m_Keys":[],"m_Values":[]})", parsed));
    EXPECT_EQ(parsed.Count(), 0u);
}

TEST(SerializedDictionaryTest, KeepsInsertionOrderAndReplacesInPlace) {
    IntToString map;
    map.Add(30, "c");
    map.Add(10, "a");
    map.Set(20, "b");
    // Set on a key that exists changes the value and leaves its place, so 30 stays first. Add on
    // such a key returns false and keeps the old value, so 10 still holds "a".
    map.Set(30, "C");
    EXPECT_FALSE(map.Add(10, "again"));
    EXPECT_EQ(JsonSerializer::ToJson(map, false), R"({"m_Keys":[30,10,20],"m_Values":["C","a","b"]})");

    IntToString parsed;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(map, false), parsed));
    ASSERT_EQ(parsed.Count(), 3u);
    EXPECT_EQ(*parsed.Find(30), "C");
    EXPECT_EQ(parsed.begin()->first, 30);
    EXPECT_TRUE(parsed.Remove(10));
    EXPECT_EQ(JsonSerializer::ToJson(parsed, false), R"({"m_Keys":[30,20],"m_Values":["C","b"]})");
}

TEST(SerializedDictionaryTest, DamagedListsFailTheParse) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c : {Case{R"({"m_Keys":[1,2,3],"m_Values":["a","b"]})",
                        "there are 3 keys and 2 values after deserialization. Make sure that both key and value types "
                        "are serializable."},
                   Case{R"({"m_Keys":[1,1],"m_Values":["a","b"]})", "a key is stored twice"}}) {
        SCOPED_TRACE(c.text);
        IntToString parsed;
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromJson(c.text, parsed, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The parse leaves no half-filled map, even though the first pairs were readable.
        EXPECT_EQ(parsed.Count(), 0u);
    }
}

TEST(SerializedDictionaryTest, NestedDictionariesRoundTripThroughTheirHooks) {
    StringPersistantDataPair outer;
    outer["Managers"].Add(2, R"({"a":1})");
    outer["Managers"].Add(1, "{}");
    // Indexing alone creates the entry, which is then written as a key with two empty lists.
    outer["World"];
    std::string text = JsonSerializer::ToJson(outer, false);
    EXPECT_EQ(text, R"({"m_Keys":["Managers","World"],"m_Values":[{"m_Keys":[2,1],"m_Values":["{\"a\":1}","{}"]},)"
                    R"({"m_Keys":[],"m_Values":[]}]})");
    StringPersistantDataPair parsed;
    ASSERT_TRUE(JsonSerializer::FromJson(text, parsed));
    ASSERT_NE(parsed.Find("Managers"), nullptr);
    EXPECT_EQ(*parsed.Find("Managers")->Find(2), R"({"a":1})");
}

TEST(SortedSerializedDictionaryTest, ListsAreInKeyOrderAfterParsingAndPairsStayTogether) {
    SortedSerializedDictionary<int, std::string> sorted;
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"m_Keys":[30,10,20],"m_Values":["c","a","b"]})", sorted));
    EXPECT_EQ(sorted.KeyList(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(sorted.ValueList(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*sorted.Find(20), "b");

    // The lists follow the map only at the next serialisation.
    sorted.Add(5, "z");
    EXPECT_EQ(sorted.KeyList().front(), 10);
    sorted.OnBeforeSerialize();
    // Now the lists have the map's own order again: the parsed order 30, 10, 20, then the added 5.
    // Key order is made only by parsing.
    EXPECT_EQ(sorted.KeyList(), (std::vector<int>{30, 10, 20, 5}));
}

} // namespace
