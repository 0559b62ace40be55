/*
 * Drives the debug panel by option name, with no drawing involved. The fixture registers an int, a
 * button, an enum, a bool and a float whose getters and setters read and write its own fields, so
 * a test can check both the returned result and the field behind it. Names passed to
 * PropertyChanged are collected in order. The final test stands outside the fixture and checks the
 * record of haptic presets kept while a Runtime exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/debug/DebugPanel.h"
#include "engine/haptics/Haptics.h"

using namespace engine;

namespace {

class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugPanel& p = DebugPanel::Get();
        p.AddInt("Utilities", "TimeScale", [this] { return timeScale; }, [this](int v) { timeScale = v; }, 0, 100);
        p.AddButton("Utilities", "IncreaseTimeScale", [this] { applied = timeScale; });
        // Labels and values are parallel lists, so choosing "Gem", the third label, stores 5 and
        // not its index 2.
        p.AddEnum("Resource", "ResourceTypes", {"Wood", "Stone", "Gem"}, {0, 1, 5}, [this] { return type; },
                  [this](int v) { type = v; });
        p.AddBool("Utilities", "ShowDamage", [this] { return show; }, [this](bool v) { show = v; });
        p.AddFloat("Utilities", "Speed", [this] { return speed; }, [this](float v) { speed = v; }, 0.0f, 10.0f);
        p.PropertyChanged.Subscribe([this](const std::string& name) { changed.push_back(name); });
    }
    Runtime runtime;
    int timeScale = 1, applied = 0, type = 0;
    bool show = false;
    float speed = 1.0f;
    std::vector<std::string> changed;
};

TEST_F(DebugPanelTest, OptionsWorkByNameHeadless) {
    DebugPanel& p = DebugPanel::Get();
    EXPECT_TRUE(p.SetInt("TimeScale", 4));
    EXPECT_TRUE(p.Invoke("IncreaseTimeScale"));
    EXPECT_EQ(applied, 4);
    EXPECT_TRUE(p.SetEnum("ResourceTypes", "Gem"));
    EXPECT_EQ(type, 5);
    EXPECT_EQ(p.GetEnum("ResourceTypes"), "Gem");
    EXPECT_TRUE(p.SetBool("ShowDamage", true));
    EXPECT_TRUE(show);
    EXPECT_TRUE(p.SetInt("TimeScale", 1000));  // clamped to the range
    EXPECT_EQ(timeScale, 100);
    EXPECT_TRUE(p.SetFloat("Speed", 2.5f));
    EXPECT_EQ(p.GetFloat("Speed"), 2.5f);
    // The clamped write still counts as a change, so TimeScale is listed twice; pressing the
    // button notifies nobody.
    EXPECT_EQ(changed, (std::vector<std::string>{"TimeScale", "ResourceTypes", "ShowDamage", "TimeScale", "Speed"}));
    // Categories keep the order in which they were first used, not alphabetical order, and later
    // options in "Utilities" add no second entry.
    EXPECT_EQ(p.Categories(), (std::vector<std::string>{"Utilities", "Resource"}));
}

TEST_F(DebugPanelTest, UnknownNamesWrongKindsAndBadValuesAreRefused) {
    DebugPanel& p = DebugPanel::Get();
    EXPECT_FALSE(p.Invoke("NoSuchButton"));
    // The name exists but belongs to an int, so a lookup must match the kind as well as the name.
    EXPECT_FALSE(p.Invoke("TimeScale"));
    EXPECT_FALSE(p.SetInt("IncreaseTimeScale", 3));
    EXPECT_FALSE(p.SetEnum("ResourceTypes", "Iron"));
    EXPECT_FALSE(p.SetFloat("Speed", std::nanf("")));
    EXPECT_FALSE(p.GetInt("Speed").has_value());
    EXPECT_EQ(type, 0);
    EXPECT_TRUE(changed.empty());
}

TEST_F(DebugPanelTest, AButtonMayChangeTheRegistryWhileRunning) {
    DebugPanel& p = DebugPanel::Get();
    int owner = 0;
    // A scene restart takes every option away and registers them again.
    p.AddButton("Utilities", "Restart", [&p, &owner] {
        // Clear removes the entry of the very button being run, and the lambda still reads its
        // captures afterwards, so the callable has to outlive its registry entry.
        p.Clear();
        p.AddButton("Utilities", "Again", [] {}, &owner);
    });
    EXPECT_TRUE(p.Invoke("Restart"));
    EXPECT_EQ(p.Options().size(), 1u);
    p.AddButton("Utilities", "Again", [] {}, &owner);  // a second add replaces
    EXPECT_EQ(p.Options().size(), 1u);
    // Only the address of owner matters, as a key that groups options; its value is never read.
    p.RemoveOwner(&owner);
    EXPECT_TRUE(p.Options().empty());
}

TEST_F(DebugPanelTest, ShowInitialisesThePanel) {
    DebugPanel& p = DebugPanel::Get();
    EXPECT_FALSE(p.IsInitialized());
    p.Show();
    EXPECT_TRUE(p.IsInitialized());
    EXPECT_TRUE(p.IsShown());
    p.Toggle();
    EXPECT_FALSE(p.IsShown());
}

TEST(Haptics, PresetsAreRecordedInOrder) {
    Runtime runtime;
    Haptics::Play(HapticPreset::Selection);
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::MediumImpact);
    EXPECT_FALSE(Haptics::IsSupported());
    ASSERT_EQ(Haptics::Get().Played().size(), 3u);
    EXPECT_EQ(Haptics::Get().Played().front().preset, HapticPreset::Selection);
    EXPECT_EQ(Haptics::Get().Count(HapticPreset::MediumImpact), 2);
    // 3 + 300 plays make a total of 303, while the list of records stops growing at MaxRecords.
    for (int i = 0; i < 300; ++i) Haptics::Play(HapticPreset::LightImpact);
    EXPECT_EQ(Haptics::Get().Played().size(), Haptics::MaxRecords);
    EXPECT_EQ(Haptics::Get().TotalPlayed(), 303);
}

} // namespace
