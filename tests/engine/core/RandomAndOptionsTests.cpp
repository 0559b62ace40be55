/*
 * Fixes the edge cases of four independent helpers: random ranges, float rounding and conversion,
 * command-line parsing and screen geometry. The random generator and the screen hold static state,
 * so the tests seed the one before drawing from it, and the inset test leaves the other at
 * 1080x1920 without insets when done.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Screen.h"
#include "engine/random/Random.h"

using namespace engine;

TEST(Random, RangesHaveTheirDocumentedEnds) {
    Random::InitState(42);
    for (int i = 0; i < 200000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // Unlike the integer form, which stops below its upper end, the float form may return it.
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(RandomGenerator::ToUnit(0u), 0.0f);
    EXPECT_EQ(RandomGenerator::ToUnit(0xFFFFFFFFu), 1.0f);
    // An empty integer range gives back its lower end instead of failing.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
}

TEST(Random, StateSaveAndRestoreRepeatsTheSequence) {
    Random::InitState(7);
    RandomState saved = Random::State();
    float a = Random::Value();
    int b = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(Mathf, RoundingIsHalfToEvenAndConversionsSaturate) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), 2147483647);
    EXPECT_EQ(Mathf::SaturateToInt(std::nan("")), 0);
    // The bounds are reversed here: 5 is below the first one, 10, and that bound is the result.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
}

TEST(CommandLine, ParsesFlagsAndValuesAndRejectsTheRest) {
    struct Row {
        std::vector<const char*> args;
        bool ok;
    } rows[] = {
        {{"app", "--headless", "--frames", "10"}, true},
        {{"app", "--frames=10"}, true},
        {{"app", "--frames"}, false},
        {{"app", "--bogus"}, false},
        {{"app", "--headless=1"}, false},
        {{"app", "stray"}, false},
        {{"app", "--frames", ""}, false},  // an empty value is a mistake, not the default
        {{"app", "--frames="}, false},
    };
    for (const Row& r : rows) {
        CommandLine cl;
        cl.AddFlag("--headless", "");
        cl.AddValue("--frames", "N", "");
        std::string error;
        EXPECT_EQ(cl.Parse(static_cast<int>(r.args.size()), r.args.data(), error), r.ok) << r.args.back();
    }
    CommandLine cl;
    cl.AddValue("--frames", "N", "");
    std::string error;
    long long frames = 0;
    double seconds = 0.0;
    // Parse stores these texts unchecked and succeeds; the typed getters reject them. Leading
    // blanks matter because the C number functions skip them silently.
    for (const char* text : {"x12", " 5", "5 ", "\t5"}) {
        CommandLine numbers;
        numbers.AddValue("--frames", "N", "");
        numbers.AddValue("--seconds", "S", "");
        const char* argv[] = {"app", "--frames", text, "--seconds", text};
        ASSERT_TRUE(numbers.Parse(5, argv, error));
        EXPECT_FALSE(numbers.IntValue("--frames", 0, 100, frames, error)) << "'" << text << "'";
        EXPECT_FALSE(numbers.FloatValue("--seconds", 0.0, 100.0, seconds, error)) << "'" << text << "'";
    }
    const char* argv[] = {"app", "--frames", "12"};
    ASSERT_TRUE(cl.Parse(3, argv, error));
    EXPECT_TRUE(cl.IntValue("--frames", 0, 100, frames, error));
    EXPECT_EQ(frames, 12);
}

TEST(Screen, ParsesSizes) {
    int w = 0, h = 0;
    EXPECT_TRUE(Screen::ParseSize("1080x1920", w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_FALSE(Screen::ParseSize("1080x", w, h));
    // Looks like a hexadecimal number, but here it is a width of 0 and a height of 10.
    EXPECT_FALSE(Screen::ParseSize("0x10", w, h));
    EXPECT_FALSE(Screen::ParseSize("-5x10", w, h));
}

TEST(Screen, SafeAreaInsetsOutlastSizeChangesAndNeverGoNegative) {
    int l = -1, b = -1, r = -1, t = -1;
    // The order is left, bottom, right, top, so 60 and 120 land in b and t.
    EXPECT_TRUE(Screen::ParseInsets("0,60,0,120", l, b, r, t));
    EXPECT_EQ(b, 60);
    EXPECT_EQ(t, 120);
    for (const char* bad : {"0,60,0", "0,60,0,120,4", "0,,0,1", "0,-6,0,1", "a,1,2,3", "0,1,2,999999"})
        EXPECT_FALSE(Screen::ParseInsets(bad, l, b, r, t)) << bad;
    Screen::SetSafeAreaInsets(10, 60, 0, 120);
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::SafeArea().x, 10);
    EXPECT_EQ(Screen::SafeArea().y, 60);
    // The insets were set before the size and still apply: 1080 - 10 - 0 leaves 1070 across, and
    // 2400 - 60 - 120 leaves 2220 upwards.
    EXPECT_EQ(Screen::SafeArea().width, 1070);
    EXPECT_EQ(Screen::SafeArea().height, 2220);
    Screen::SetSize(100, 100);  // insets larger than the screen: an empty area, not a negative one
    // 100 - 60 - 120 would be -80, which is held at 0.
    EXPECT_EQ(Screen::SafeArea().height, 0);
    EXPECT_GE(Screen::SafeArea().width, 0);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::SafeArea().height, 1920);
}
