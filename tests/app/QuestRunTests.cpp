// A new player's first quest in a headless run: the first fight completes it, a tap on the quest panel's claim
// button takes its reward, the next quest shows in the report, and the save keeps the claim with the reward.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

int Coins(const engine::OrderedJson& report) { return report["wallet"]["resources"]["Coin"].get<int>(); }

} // namespace

TEST(QuestRun, TheFirstFightCompletesTheFirstQuestAndATapOnClaimShowsTheNext) {
    testsupport::TempDataDir dir;
    const std::vector<std::string> common = {"--screen", "540x960", "--seed", "7", "--frames", "700"};
    ASSERT_EQ(testsupport::RunGame(dir, {"wait.json", "wait.log"}, common), 0);
    const engine::OrderedJson waited = testsupport::ParseReport(dir.File("wait.json"));
    EXPECT_EQ(waited["quests"]["main"], engine::OrderedJson::parse(R"({"index": 0, "progress": 3, "target": 3, "claimed": false})"))
        << waited["quests"].dump();
    const engine::OrderedJson& pub = waited["pub"];
    ASSERT_EQ(pub["cards"].size(), 3u) << pub.dump();
    EXPECT_GT(pub["redealIn"].get<double>(), 0.0);

    // A new game again; on a 540 x 960 screen the claim button sits at the top, in the quest panel beside the
    // resource counters.
    testsupport::TempDataDir fresh;
    std::ofstream(fresh.File("claim.json")) << R"([{"frame": 600, "action": "down", "x": 322, "y": 850},)"
                                            << R"( {"frame": 602, "action": "up", "x": 322, "y": 850}])";
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--input-script", fresh.File("claim.json")});
    ASSERT_EQ(testsupport::RunGame(fresh, {"claimed.json", "claim.log"}, args), 0);
    const engine::OrderedJson claimed = testsupport::ParseReport(fresh.File("claimed.json"));
    EXPECT_EQ(claimed["quests"]["main"]["index"], 1) << claimed["quests"].dump();
    EXPECT_EQ(claimed["quests"]["main"]["target"], 20);
    EXPECT_EQ(claimed["quests"]["main"]["claimed"], false);
    EXPECT_EQ(Coins(claimed), Coins(waited) + 40) << "the first quest's 40 coins";
    testsupport::ExpectCleanLog(testsupport::ReadText(fresh.File("claim.log")));

    // The save written at the end holds the claim and the coins together.
    ASSERT_EQ(testsupport::RunGame(fresh, {"again.json", "again.log"}, {"--frames", "3"}), 0);
    const engine::OrderedJson again = testsupport::ParseReport(fresh.File("again.json"));
    EXPECT_EQ(again["quests"]["main"]["index"], 1);
    EXPECT_EQ(Coins(again), Coins(claimed));
}
