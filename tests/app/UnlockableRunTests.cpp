// A player walks the squad onto the first pay pad of the first-run strip: the coins go into the beacon's
// cost, and the wood too once the squad has chopped some by the start; the next run keeps what was paid.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

class UnlockableRunTest : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;

    /// On a 540 x 960 screen: a finger down at frame `start` that drags up and to the left (towards the
    /// beacon's pad, a few metres ahead and left of the start, to `toX`) and holds for 90 frames.
    void WriteWalkScript(int start = 20, int toX = 225) {
        std::ofstream script(dir.File("walk.json"), std::ios::trunc);
        script << R"([{"frame": )" << start << R"(, "action": "down", "x": 270, "y": 300})";
        script << R"(, {"frame": )" << start + 1 << R"(, "action": "move", "x": )" << toX << R"(, "y": 360})";
        script << R"(, {"frame": )" << start + 90 << R"(, "action": "up", "x": )" << toX << R"(, "y": 360}])";
    }
    int Run(int frames, const std::string& report, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--screen", "540x960", "--seed", "3", "--frames", std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunGame(dir, {report, report + ".log"}, args);
    }
    engine::OrderedJson Beacon(const std::string& report) {
        const engine::OrderedJson parsed = testsupport::ParseReport(dir.File(report));
        for (const auto& entry : parsed["unlockables"])
            if (entry["set"] == "Unlockables" && entry["id"] == 1) return entry;
        ADD_FAILURE() << "no beacon in " << report;
        return {};
    }
};

TEST_F(UnlockableRunTest, StandingOnThePayPadPaysWhatTheWalletHoldsAndTheNextRunKeepsIt) {
    ASSERT_EQ(Run(5, "new.json"), 0);
    engine::OrderedJson fresh = Beacon("new.json");
    EXPECT_EQ(fresh["remaining"], engine::OrderedJson::parse(R"({"Coin": 30, "Wood": 20})"));
    EXPECT_EQ(fresh["unlocked"], false);
    engine::OrderedJson level = testsupport::ParseReport(dir.File("new.json"))["level"];
    EXPECT_EQ(level, engine::OrderedJson::parse(R"({"level": 1, "experience": 0})"));

    WriteWalkScript();
    ASSERT_EQ(Run(300, "walk.json", {"--input-script", dir.File("walk.json")}), 0);
    // A new game holds coins but no wood: the coins are paid, the wood is still to come.
    engine::OrderedJson walked = Beacon("walk.json");
    EXPECT_EQ(walked["remaining"], engine::OrderedJson::parse(R"({"Wood": 20})")) << walked.dump();
    testsupport::ExpectCleanLog(testsupport::ReadText(dir.File("walk.json.log")));

    ASSERT_EQ(Run(5, "again.json"), 0);
    EXPECT_EQ(Beacon("again.json")["remaining"], engine::OrderedJson::parse(R"({"Wood": 20})"));
}

TEST_F(UnlockableRunTest, WoodChoppedByTheStartIsPaidTooAndTheNextRunKeepsTheHalfPaidCost) {
    // Fifteen seconds with the finger up: the squad fights by the start and chops the tree behind it. The
    // fight leaves the heroes spread round the start, so the drag leans well to the left to bring them
    // all onto the pad.
    WriteWalkScript(900, 200);
    ASSERT_EQ(Run(1200, "chop.json", {"--input-script", dir.File("walk.json")}), 0);
    const engine::OrderedJson paid = Beacon("chop.json");
    const engine::OrderedJson& remaining = paid["remaining"];
    EXPECT_FALSE(remaining.contains("Coin")) << paid.dump();
    ASSERT_TRUE(remaining.contains("Wood")) << "a tree gives less than the beacon's wood: " << paid.dump();
    const int woodLeft = remaining["Wood"].get<int>();
    EXPECT_GT(woodLeft, 0);
    EXPECT_LT(woodLeft, 20) << "the chopped wood went into the cost";
    EXPECT_EQ(paid["unlocked"], false);
    testsupport::ExpectCleanLog(testsupport::ReadText(dir.File("chop.json.log")));

    ASSERT_EQ(Run(5, "kept.json"), 0);
    EXPECT_EQ(Beacon("kept.json")["remaining"], remaining);
    EXPECT_EQ(testsupport::ParseReport(dir.File("kept.json"))["wallet"]["resources"]["Wood"],
              testsupport::ParseReport(dir.File("chop.json"))["wallet"]["resources"]["Wood"])
        << "what was taken from the wallet is not given back by the restart";
}

} // namespace
