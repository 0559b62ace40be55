#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

// The game's own start: the squad of a new game stands by its start point, near the first-run fight (three
// Slimy), and fights on its own since no finger is down.
class CombatRunTest : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;

    int Run(const std::string& name, double seconds, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--seed", "7", "--seconds", std::to_string(seconds)};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunGame(dir, {name + ".json", name + ".log"}, args);
    }
    std::string Text(const std::string& file) { return testsupport::ReadText(dir.File(file)); }
    /// The stored record of adapter `id` in data set `set`, from a verbose run's log.
    engine::OrderedJson SavedRecord(const std::string& log, const std::string& set, int id) {
        const std::string marker = "Persistent data: {";
        size_t at = log.find(marker);
        if (at == std::string::npos) return {};
        size_t start = at + marker.size() - 1;
        engine::OrderedJson data = testsupport::ParseJson(log.substr(start, log.find('\n', start) - start));
        for (size_t i = 0; i < data["m_Keys"].size(); ++i) {
            if (data["m_Keys"][i] != set) continue;
            const engine::OrderedJson& records = data["m_Values"][i];
            for (size_t j = 0; j < records["m_Keys"].size(); ++j)
                if (records["m_Keys"][j] == id)
                    return testsupport::ParseJson(records["m_Values"][j].get<std::string>());
        }
        return {};
    }
};

TEST_F(CombatRunTest, TheSquadClearsTheFightByItsStartAndTheKillsAreReportedSavedAndKept) {
    ASSERT_EQ(Run("first", 40.0), 0);
    engine::OrderedJson first = testsupport::ParseReport(dir.File("first.json"));
    const engine::OrderedJson& combat = first["combat"];
    ASSERT_TRUE(combat.is_object()) << first.dump();
    EXPECT_GE(combat["kills"]["10"].get<int>(), 3) << combat.dump();  // EEnemyType Slimy
    EXPECT_GE(combat["heroesAlive"].get<int>(), 1);
    EXPECT_GT(combat["enemiesAlive"].get<int>(), 0);  // the other packs around
    // Each kill's experience reached the player level (a Slimy is worth 3).
    ASSERT_TRUE(first["level"].is_object()) << first.dump();
    EXPECT_GE(first["level"]["experience"].get<int>(), 3 * combat["kills"]["10"].get<int>()) << first["level"].dump();
    std::string firstLog = Text("first.log");
    testsupport::ExpectCleanLog(firstLog);

    // After a restart: the kill counts come back from the save, and the fight stays cleared.
    ASSERT_EQ(Run("second", 1.0, {"--verbose"}), 0);
    engine::OrderedJson second = testsupport::ParseReport(dir.File("second.json"));
    EXPECT_EQ(second["combat"]["kills"]["10"], combat["kills"]["10"]);
    std::string secondLog = Text("second.log");
    engine::OrderedJson fight = SavedRecord(secondLog, "OneTimeSpawners", 3);
    EXPECT_EQ(fight["isEverythingKilled"], true) << fight.dump();
    engine::OrderedJson kills = SavedRecord(secondLog, "Managers", 7)["enemyTypeSaveDatas"];
    bool found = false;
    for (size_t i = 0; i < kills["m_Keys"].size(); ++i) {
        if (kills["m_Keys"][i] != 10) continue;
        found = true;
        EXPECT_EQ(kills["m_Values"][i]["killCount"], combat["kills"]["10"]);
    }
    EXPECT_TRUE(found) << kills.dump();
    EXPECT_EQ(secondLog.find("[error]"), std::string::npos) << secondLog;
}

} // namespace
