/*
 * Checks small helpers for collections, enums, text, numbers and dates against fixed inputs. Two
 * namespaces both have an ArrayExtensions: the using declaration at the top picks the one from
 * Zubaris::Utilities, and the tests of the Kelvo one hide it with a declaration of their own. The
 * helpers answer bad input in different ways, and the tests pin which: a default value, a logged
 * line with the input returned unchanged, or an exception. Tests that depend on the shared random
 * generator seed it first, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/extensions/ArrayExtensions.h"
#include "foundation/extensions/BoolExtensions.h"
#include "foundation/extensions/DictionaryExtensions.h"
#include "foundation/extensions/ListExtentions.h"
#include "foundation/utilities/ArrayExtensions.h"
#include "foundation/utilities/ColorExtensions.h"
#include "foundation/utilities/CountArray.h"
#include "foundation/utilities/DateTimeExtensions.h"
#include "foundation/utilities/EnumerationFlagExtensions.h"
#include "foundation/utilities/IntExtensions.h"
#include "foundation/utilities/LayerMaskExtensions.h"
#include "foundation/utilities/ListExtensions.h"
#include "foundation/utilities/StringExtensions.h"

using Zubaris::Utilities::ArrayExtensions;
using Zubaris::Utilities::ListExtensions;

namespace {

// Collects the log lines written while it is in scope. The sink holds a pointer to this object, so
// it must stay where it was built; a copy would also remove the same sink a second time. Since
// lines is declared before token, it already exists when the sink is registered.
struct LogCapture {
    std::vector<std::string> lines;
    int token;
    LogCapture() : token(engine::Log::AddSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); })) {}
    ~LogCapture() { engine::Log::RemoveSink(token); }
};

} // namespace

TEST(ArrayExtensions, ShuffleNeverLeavesAnElementInPlace) {
    std::set<std::vector<int>> seenThree;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> two{1, 2};
        ArrayExtensions::Shuffle(two);
        // Two elements that must both move can only swap, whatever the seed.
        EXPECT_EQ(two, (std::vector<int>{2, 1}));

        // Of the six orders of three elements, the starting order and the three single swaps keep
        // something in place; {2, 1, 3}, for example, keeps the 3.
        std::vector<int> three{1, 2, 3};
        ArrayExtensions::Shuffle(three);
        seenThree.insert(three);

        // Values equal their indexes, so many[i] == i would mean that an element did not move.
        std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
        ArrayExtensions::Shuffle(many);
        for (int i = 0; i < 8; ++i) EXPECT_NE(many[i], i) << "seed " << seed;
    }
    // Only the two full cycles of three elements can come out, and both do.
    EXPECT_EQ(seenThree, (std::set<std::vector<int>>{{2, 3, 1}, {3, 1, 2}}));

    // The exceptions to the rule: nothing can move in an empty list or a list of one, and the call
    // must still return.
    std::vector<int> empty, one{5};
    ArrayExtensions::Shuffle(empty);
    ArrayExtensions::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{5}));
}

// Code that seeded the shared generator gets the same draws afterwards, whether or not a list was
// shuffled in between.
TEST(ArrayExtensions, ListShuffleAlsoMovesEveryElementAndLeavesTheSharedSequence) {
    engine::Random::InitState(11);
    engine::RandomState before = engine::Random::State();
    for (int round = 0; round < 50; ++round) {
        std::vector<int> list{0, 1, 2, 3, 4};
        ListExtensions::Shuffle(list);
        for (int i = 0; i < 5; ++i) EXPECT_NE(list[i], i);
    }
    EXPECT_EQ(engine::Random::State(), before);
}

// The result is a count, not an index. For 15 the entries 0 and 10 qualify, giving 2, and an equal
// key counts itself, so 10 gives 2 as well. The entry at or below the key is at result - 1, which
// does not exist when the result is 0. The table must be sorted.
TEST(ArrayExtensions, BinarySearchClosestBelowCountsEntriesAtMostTheKey) {
    const std::vector<int> table{0, 10, 20, 30};
    struct Row { int key; int expected; };
    for (Row row : {Row{15, 2}, Row{10, 2}, Row{-5, 0}, Row{35, 4}, Row{0, 1}, Row{30, 4}}) {
        EXPECT_EQ(ArrayExtensions::BinarySearchClosestBelow(table, row.key), row.expected) << row.key;
    }
    EXPECT_EQ(ArrayExtensions::BinarySearchClosestBelow(std::vector<int>{}, 3), 0);
}

TEST(ArrayExtensions, BubbleSortIsStableAndReportsEachSwap) {
    struct Item {
        int key;
        char tag;
        // Only the key is compared, so the tag reveals whether equal items kept their order.
        bool operator<(const Item& o) const { return key < o.key; }
    };
    std::vector<Item> items{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}};
    std::vector<std::pair<int, int>> swaps;
    // The callback receives the two neighbouring indexes of a swap, which lets a caller keep a
    // second list in step.
    ArrayExtensions::BubbleSort(items, false, [&](int i, int j) { swaps.emplace_back(i, j); });
    std::string order;
    for (auto& it : items) order += it.tag;
    // The keys now read 1, 2, 3, 3, with 'a' still ahead of 'c' as in the input.
    EXPECT_EQ(order, "bdac");
    for (auto [i, j] : swaps) EXPECT_EQ(j, i + 1);
    EXPECT_FALSE(swaps.empty());

    // Descending order, starting from the ascending result above. The tie must again stay 'a'
    // before 'c', so this is not simply the reverse of "bdac".
    ArrayExtensions::BubbleSort(items, true);
    order.clear();
    for (auto& it : items) order += it.tag;
    EXPECT_EQ(order, "acdb");
}

TEST(ArrayExtensions, ContainsSkipsNullsAndEmptyPicksGiveDefaults) {
    int a = 1, b = 2;
    std::vector<int*> ptrs{nullptr, &a};
    EXPECT_TRUE(ArrayExtensions::Contains(ptrs, &a));
    EXPECT_FALSE(ArrayExtensions::Contains(ptrs, &b));
    // The list does hold a null, yet searching for null answers false.
    EXPECT_FALSE(ArrayExtensions::Contains(ptrs, static_cast<int*>(nullptr)));

    std::vector<int> none;
    // An empty list gives the type's default value, so a caller cannot tell it from a stored 0
    // without checking the size first.
    EXPECT_EQ(ArrayExtensions::GetRandom(none), 0);
    EXPECT_EQ(ListExtensions::GetRandom(none), 0);
    EXPECT_EQ(ListExtensions::Pop(ptrs), &a);
    // Pop takes from the back, so this is the null that was stored first. It looks the same as the
    // answer of an empty list on the next line.
    EXPECT_EQ(ListExtensions::Pop(ptrs), nullptr);
    EXPECT_EQ(ListExtensions::Pop(ptrs), nullptr);  // empty now
    EXPECT_EQ(ListExtensions::GetAndRemoveAt(none, 0), 0);
    EXPECT_EQ(ListExtensions::GetRandomAndRemove(none), 0);
}

TEST(ListExtensions, RemoveWhereTakesOnlyTheFirstMatch) {
    std::vector<int> list{1, 2, 3, 2};
    EXPECT_TRUE(ListExtensions::RemoveWhere(list, [](int v) { return v == 2; }));
    // The 2 at the end is still there, and the order of the rest is kept.
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(ListExtensions::RemoveWhere(list, [](int v) { return v == 9; }));
    // The index refers to the list as it is now, {1, 3, 2}.
    EXPECT_EQ(ListExtensions::GetAndRemoveAt(list, 1), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

// The round changes when GetNext() passes the last element; only then does shuffleOnLoop reorder
// the array.
TEST(CountArray, HandsOutStoredOrderThenAReshuffledRound) {
    engine::Random::InitState(3);
    Zubaris::Utilities::CountArrayString names;
    names.array = {"a", "b", "c"};
    names.shuffleOnLoop = true;
    EXPECT_EQ(names.GetNext(), "a");
    EXPECT_EQ(names.GetNext(), "b");
    EXPECT_EQ(names.GetNext(), "c");
    // Elements of a braced list are evaluated from left to right, so these are the fourth, fifth
    // and sixth names in order.
    std::vector<std::string> second{names.GetNext(), names.GetNext(), names.GetNext()};
    // The shuffle moves every element, so the second round differs from the first at every slot.
    EXPECT_NE(second[0], "a");
    EXPECT_NE(second[1], "b");
    EXPECT_NE(second[2], "c");
    Zubaris::Utilities::CountArrayInt empty;
    EXPECT_EQ(empty.GetNext(), 0);
}

namespace {
enum class Flags : int { None = 0, A = 1, B = 2, C = 4 };
// One byte wide: the size that the helpers below do not accept.
enum class SmallFlags : uint8_t { X = 1 };
} // namespace

TEST(EnumerationFlagExtensions, AddsRemovesAndComparesThirtyTwoBitEnums) {
    using E = Zubaris::Utilities::EnumerationFlagExtensions;
    Flags ab = E::AddFlag(Flags::A, Flags::B);
    EXPECT_EQ(static_cast<int>(ab), 3);
    // 3 without bit 1 leaves 2, which is B.
    EXPECT_EQ(E::RemoveFlag(ab, Flags::A), Flags::B);
    EXPECT_FALSE(E::IsFlag(ab, Flags::A));  // equality, not a bit test
    EXPECT_TRUE(E::IsFlag(ab, ab));
    // Equal values, yet the answer is false: for a one-byte enum IsFlag gives up quietly, while
    // AddFlag and RemoveFlag throw.
    EXPECT_FALSE(E::IsFlag(SmallFlags::X, SmallFlags::X));
    // A plain try block, because the message is checked as well as the type. FAIL() is reached
    // only if nothing was thrown.
    try {
        E::AddFlag(SmallFlags::X, SmallFlags::X);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Could not append value from enumerated type 'SmallFlags'.");
    }
    EXPECT_THROW(E::RemoveFlag(SmallFlags::X, SmallFlags::X), std::invalid_argument);
}

TEST(SmallExtensions, LayerMaskStringAndColourHelpers) {
    using Zubaris::Utilities::LayerMaskExtensions;
    EXPECT_TRUE(LayerMaskExtensions::HasLayer(engine::LayerMask::Bit(5), 5));
    // Layer 32 is not found even in the full mask.
    EXPECT_FALSE(LayerMaskExtensions::HasLayer(engine::LayerMask::Everything, 32));
    EXPECT_EQ(LayerMaskExtensions::RemoveFlag(0b111u, 0b010u), 0b101u);

    using Zubaris::Utilities::StringComparison;
    using Zubaris::Utilities::StringExtensions;
    EXPECT_TRUE(StringExtensions::Contains("BigGun", "gun", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(StringExtensions::Contains("BigGun", "gun", StringComparison::Ordinal));
    EXPECT_THROW(StringExtensions::Contains("x", static_cast<const char*>(nullptr), StringComparison::Ordinal),
                 std::invalid_argument);
    // The texts match, so the exception can only come from the comparison value.
    EXPECT_THROW(StringExtensions::Contains("x", "x", static_cast<StringComparison>(9)), std::invalid_argument);
    // Digits go wherever they stand, in the middle as well as at the end.
    EXPECT_EQ(StringExtensions::RemoveNumeric("Tree12Big3"), "TreeBig");

    EXPECT_EQ(Zubaris::Utilities::ColorExtensions::ChangeAlpha(engine::Color::Red(), 0.25f).a, 0.25f);
    EXPECT_EQ(Kelvo::Extensions::BoolExtensions::ToInt(true), 1);
}

TEST(IntExtensions, NumberTexts) {
    using Zubaris::Utilities::IntExtensions;
    struct Row { int n; const char* ordinal; };
    // The last two digits decide: 11, 12, 13 and 111 take "th" although they end in 1, 2 or 3,
    // while 21 takes "st". Zero and negative numbers get no suffix.
    for (Row r : {Row{1, "1st"}, Row{2, "2nd"}, Row{3, "3rd"}, Row{4, "4th"}, Row{11, "11th"}, Row{12, "12th"},
                  Row{13, "13th"}, Row{21, "21st"}, Row{111, "111th"}, Row{0, "0"}, Row{-2, "-2"}}) {
        EXPECT_EQ(IntExtensions::ToOrdinal(r.n), r.ordinal);
    }
    struct Short { int n; const char* text; };
    // From 1000 on there is one decimal, left out only for whole thousands: 2000 gives "2K", but
    // 1999 rounds to "2.0K". 1250 is 1.25 thousand and rounds up to 1.3. Negative numbers are not
    // shortened, and there is no unit above K.
    for (Short r : {Short{999, "999"}, Short{1000, "1K"}, Short{1500, "1.5K"}, Short{2000, "2K"}, Short{1234, "1.2K"},
                    Short{1250, "1.3K"}, Short{1999, "2.0K"}, Short{-5000, "-5000"},
                    Short{2147483647, "2147483.6K"}}) {
        EXPECT_EQ(IntExtensions::Shorten(r.n), r.text) << r.n;
    }
    EXPECT_EQ(IntExtensions::DoubleDigitize(7), "07");
    EXPECT_EQ(IntExtensions::DoubleDigitize(10), "10");
    EXPECT_EQ(IntExtensions::DoubleDigitize(-3), "-3");
    EXPECT_EQ(IntExtensions::GetTimesText(1), "once");
    EXPECT_EQ(IntExtensions::GetTimesText(2), "twice");
    EXPECT_EQ(IntExtensions::GetTimesText(0), "0 times");
}

TEST(DateTimeExtensions, SameLocalDayComparesBothInstantsLocally) {
    using Zubaris::Utilities::DateTimeExtensions;
    auto now = std::chrono::system_clock::now();
    EXPECT_TRUE(DateTimeExtensions::IsToday(now));
    // 48 hours is longer than any calendar day, even one lengthened by a clock change, so the
    // result does not depend on the time zone or the hour of the run.
    EXPECT_FALSE(DateTimeExtensions::IsSameLocalDay(now - std::chrono::hours(48), now));
}

TEST(KelvoArrayExtensions, InsertAndRemoveAtGuardTheirIndex) {
    using Kelvo::Extensions::ArrayExtensions;
    const std::vector<int> three{1, 2, 3};
    // The index may equal the length, which appends. The opened slot holds the default value 0,
    // and the input is const, so the result is a new vector.
    EXPECT_EQ(ArrayExtensions::InsertAt(three, 3), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(ArrayExtensions::InsertAt(three, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ArrayExtensions::RemoveAt(three, 1), (std::vector<int>{1, 3}));
    // Capture starts after the accepted calls, so the three lines expected below come from the
    // three refusals alone.
    LogCapture log;
    EXPECT_EQ(ArrayExtensions::InsertAt(three, 4), three);
    EXPECT_EQ(ArrayExtensions::InsertAt(three, -1), three);
    // Removing needs an existing element, so 3 is already too far here although inserting at 3 was
    // accepted.
    EXPECT_EQ(ArrayExtensions::RemoveAt(three, 3), three);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Index exceeds array length. Array is not modified",
                                                   "Index is less than zero. Array is not modified",
                                                   "Index exceeds array length. Array is not modified"}));
}

TEST(KelvoArrayExtensions, KeyedPicksAndStableOrdering) {
    using Kelvo::Extensions::ArrayExtensions;
    std::vector<std::pair<int, char>> items{{2, 'a'}, {5, 'b'}, {5, 'c'}, {1, 'd'}};
    auto key = [](const std::pair<int, char>& p) { return p.first; };
    EXPECT_EQ(ArrayExtensions::GetMax(items, key).second, 'b');  // ties keep the earliest
    EXPECT_EQ(ArrayExtensions::GetMin(items, key).second, 'd');
    ArrayExtensions::OrderDescding(items, key);
    EXPECT_EQ(items[0].second, 'b');
    EXPECT_EQ(items[1].second, 'c');
    // Sorts the descending result b, c, a, d into d, a, b, c; the two fives keep their order
    // again.
    ArrayExtensions::OrderBy(items, key);
    EXPECT_EQ(items[0].second, 'd');
    EXPECT_EQ(items[2].second, 'b');
    // The element type of the result follows the function, so ints become floats.
    auto doubled = ArrayExtensions::Select(std::vector<int>{1, 2}, [](int v) { return v * 2.5f; });
    EXPECT_EQ(doubled, (std::vector<float>{2.5f, 5.0f}));
    EXPECT_EQ(ArrayExtensions::FindAll(std::vector<int>{1, 2, 3, 4}, [](int v) { return v % 2 == 0; }),
              (std::vector<int>{2, 4}));
    // No match gives the default value, the same answer as finding a real 0.
    EXPECT_EQ(ArrayExtensions::Find(std::vector<int>{1, 2}, [](int v) { return v > 5; }), 0);
}

// The seed passed in fixes the order on its own, and the shared generator is left exactly as it
// was.
TEST(KelvoListExtentions, SeededShuffleRepeatsAndRestoresTheSharedGenerator) {
    using Kelvo::Extensions::ListExtentions;
    engine::Random::InitState(99);
    engine::RandomState before = engine::Random::State();
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    ListExtentions::Shuffle(first, 7);
    ListExtentions::Shuffle(second, 7);
    EXPECT_EQ(first, second);
    EXPECT_EQ(engine::Random::State(), before);

    // Unlike ListExtensions::GetRandom, which answers an empty list with a default value, these
    // throw.
    EXPECT_THROW(ListExtentions::RandomItem(std::vector<int>{}), std::out_of_range);
    std::vector<int> empty;
    EXPECT_THROW(ListExtentions::RemoveRandom(empty), std::out_of_range);
    // NaN compares unequal even to itself, so an equality check could not be used.
    EXPECT_TRUE(std::isnan(ListExtentions::Average({})));
    EXPECT_FLOAT_EQ(ListExtentions::Average({1.0f, 2.0f, 6.0f}), 3.0f);

    // A sublist must be contiguous and in order: {2, 3} is found, while {3, 2} is not, although
    // both values are present.
    EXPECT_TRUE(ListExtentions::ContainsSubList(std::vector<int>{1, 2, 3, 2, 3}, std::vector<int>{2, 3}));
    EXPECT_FALSE(ListExtentions::ContainsSubList(std::vector<int>{1, 2, 3}, std::vector<int>{3, 2}));
    int x = 1;
    std::vector<int*> withNulls{nullptr, &x, nullptr};
    ListExtentions::RemoveNull(withNulls);
    EXPECT_EQ(withNulls, (std::vector<int*>{&x}));

    std::map<std::string, int> dictionary{{"a", 1}, {"b", 2}};
    EXPECT_EQ(Kelvo::Extensions::DictionaryExtensions::KeyByValue(dictionary, 2), "b");
    EXPECT_EQ(Kelvo::Extensions::DictionaryExtensions::KeyByValue(dictionary, 9), "");

    LogCapture log;
    ListExtentions::Print({1, 2, 3}, "List: ");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"List: 1, 2, 3"}));
}
