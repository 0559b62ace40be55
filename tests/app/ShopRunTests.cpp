// A gem pack bought in the shop of a headless run: the local store answers, the gems are in the wallet, and
// the next start finds them saved with nothing left to deliver.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

TEST(ShopRun, AGemPackBoughtInTheShopIsSavedAndNotDeliveredAgain) {
    testsupport::TempDataDir dir, fresh;
    // On a 540x960 screen: the HUD's shop button, then the first gem pack's price.
    std::ofstream(dir.File("buy.json")) << R"([{"frame":100,"action":"down","x":495,"y":840},)"
                                           R"({"frame":103,"action":"up","x":495,"y":840},)"
                                           R"({"frame":140,"action":"down","x":105,"y":613},)"
                                           R"({"frame":143,"action":"up","x":105,"y":613}])";
    const std::vector<std::string> screen = {"--screen", "540x960", "--frames", "220"};
    std::vector<std::string> buy = screen;
    buy.insert(buy.end(), {"--store-answer", "buy", "--input-script", dir.File("buy.json")});
    ASSERT_EQ(testsupport::RunGame(dir, {"first.json", "first.log"}, buy), 0);
    ASSERT_EQ(testsupport::RunGame(dir, {"second.json", "second.log"}, screen), 0);
    ASSERT_EQ(testsupport::RunGame(fresh, {"plain.json", "plain.log"}, screen), 0);
    engine::OrderedJson first = testsupport::ParseReport(dir.File("first.json"));
    engine::OrderedJson second = testsupport::ParseReport(dir.File("second.json"));
    const std::string log = testsupport::ReadText(dir.File("first.log"));
    const int start = testsupport::ParseReport(fresh.File("plain.json"))["shop"]["gems"].get<int>();
    EXPECT_EQ(first["shop"]["gems"], start + 80) << log;
    EXPECT_EQ(second["shop"]["gems"], start + 80) << "saved, and granted once";
    EXPECT_EQ(first["shop"]["pending"], 0);
    EXPECT_EQ(first["shop"]["busy"], false);
    EXPECT_EQ(second["shop"]["pending"], 0);
    EXPECT_NE(log.find("Purchasing product asychronously: 'strandedsquad.gems1'"), std::string::npos) << log;
    EXPECT_EQ(testsupport::ReadText(dir.File("second.log")).find("only confirmed now"), std::string::npos);
    testsupport::ExpectCleanLog(log);
}

} // namespace
