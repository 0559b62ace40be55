// Runs the game headless with scripted touches and reads the party back from the --report file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

double Distance2D(const engine::OrderedJson& a, const engine::OrderedJson& b) {
    return std::hypot(a["x"].get<double>() - b["x"].get<double>(), a["z"].get<double>() - b["z"].get<double>());
}

class HeroRunTest : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;

    /// A finger that goes down at frame 10 in the middle of a 1080 x 1920 screen, drags 150 px up over 15
    /// frames, holds there (a move holds until the next action) and lifts `holdFrames` later.
    void WriteDragUpScript(int holdFrames) {
        std::ofstream script(dir.File("drag.json"), std::ios::trunc);
        script << R"([{"frame": 10, "action": "down", "x": 540, "y": 700})";
        for (int i = 1; i <= 15; ++i)
            script << R"(, {"frame": )" << 10 + i << R"(, "action": "move", "x": 540, "y": )" << 700 + 10 * i << "}";
        script << R"(, {"frame": )" << 25 + holdFrames << R"(, "action": "up", "x": 540, "y": 850, "finger": 0}])";
    }
    int Run(int frames, const std::string& report, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--screen", "1080x1920", "--frames", std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunGame(dir, {report, report + ".log"}, args);
    }
    engine::OrderedJson Party(const std::string& report) { return testsupport::ParseReport(dir.File(report))["party"]; }
};

TEST_F(HeroRunTest, DraggingUpForTwoSecondsMovesTheSquadForwardInFormation) {
    ASSERT_EQ(Run(5, "still.json"), 0);
    engine::OrderedJson still = Party("still.json");
    ASSERT_TRUE(still.is_object());
    // The new game's party from party.json: three heroes at level 1, the first leading.
    EXPECT_EQ(still["leader"], 0);
    EXPECT_EQ(still["slots"], engine::OrderedJson::parse("[0, 19, 1, -1, -1, -1, -1]"));
    ASSERT_EQ(still["heroes"].size(), 3u);

    WriteDragUpScript(120);  // two seconds at 60 frames a second
    ASSERT_EQ(Run(150, "drag.json", {"--input-script", dir.File("drag.json")}), 0);
    engine::OrderedJson moved = Party("drag.json");
    const engine::OrderedJson& mid = moved["midpoint"];
    EXPECT_GT(mid["z"].get<double>() - still["midpoint"]["z"].get<double>(), 4.0) << moved.dump(2);
    EXPECT_LT(std::abs(mid["x"].get<double>() - still["midpoint"]["x"].get<double>()), 1.0) << moved.dump(2);
    ASSERT_EQ(moved["heroes"].size(), 3u);
    for (const auto& hero : moved["heroes"]) {
        // Every hero counts fully toward the mid point: within the lag rule's inner 5 m.
        EXPECT_LT(Distance2D(hero["position"], mid), 5.0) << hero.dump();
        EXPECT_EQ(hero["level"], 1);
        EXPECT_GT(hero["health"].get<double>(), 0.0);
        EXPECT_NE(hero["state"], "Dead");
    }
    testsupport::ExpectCleanLog(testsupport::ReadText(dir.File("drag.json.log")));
}

TEST_F(HeroRunTest, TheSavedPartyComesBackOnTheNextRun) {
    ASSERT_EQ(Run(5, "first.json"), 0);
    ASSERT_EQ(Run(5, "second.json"), 0);
    engine::OrderedJson first = Party("first.json");
    engine::OrderedJson second = Party("second.json");
    EXPECT_EQ(second["slots"], first["slots"]);
    EXPECT_EQ(second["leader"], first["leader"]);
    EXPECT_EQ(second["heroes"].size(), first["heroes"].size());
}

} // namespace
