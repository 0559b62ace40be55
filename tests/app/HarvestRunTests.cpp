#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

int Amount(const engine::OrderedJson& wallet, const char* type) {
    const engine::OrderedJson& resources = wallet["resources"];
    return resources.contains(type) ? resources[type].get<int>() : -1;
}

} // namespace

// A new game with no finger down: the squad fights the first-run fight by its start and then harvests the
// trees and crystals around it; what it earns is in the report's wallet and in the save.
TEST(HarvestRun, TheSquadEarnsFromItsFirstFightAndNodesAndASecondRunStartsWithIt) {
    testsupport::TempDataDir dir;
    ASSERT_EQ(testsupport::RunGame(dir, {"first.json", "first.log"}, {"--seed", "7", "--seconds", "30"}), 0);
    engine::OrderedJson first = testsupport::ParseReport(dir.File("first.json"));
    const engine::OrderedJson& wallet = first["wallet"];
    ASSERT_TRUE(wallet.is_object()) << first.dump();
    EXPECT_EQ(wallet["capacity"].get<int>(), 100) << "the base storage capacity of content/collectables.json";
    EXPECT_GT(Amount(wallet, "Wood"), 0) << wallet.dump();
    EXPECT_GT(Amount(wallet, "Meat"), 0) << "the first fight's rewards fly in as meat: " << wallet.dump();
    EXPECT_LE(Amount(wallet, "Wood"), 100);
    EXPECT_GT(first["combat"]["kills"]["10"].get<int>(), 0);
    testsupport::ExpectCleanLog(testsupport::ReadText(dir.File("first.log")));

    ASSERT_EQ(testsupport::RunGame(dir, {"second.json", "second.log"}, {"--seed", "7", "--seconds", "1"}), 0);
    engine::OrderedJson second = testsupport::ParseReport(dir.File("second.json"));
    EXPECT_EQ(second["saveLoaded"], true);
    EXPECT_EQ(second["wallet"]["resources"], wallet["resources"]) << "the wallet is saved with what was earned";
}
