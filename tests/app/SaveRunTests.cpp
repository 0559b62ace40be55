#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

class SaveRunTest : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;

    /// Runs the game headless for 10 frames on the test's data directory; returns the exit code. The log goes
    /// to `logName` in the directory, the report to `reportName`.
    int Run(const std::string& reportName, const std::string& logName, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--frames", "10"};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunGame(dir, {reportName, logName}, args, _environment);
    }
    engine::OrderedJson Report(const std::string& name) { return testsupport::ParseReport(dir.File(name)); }
    std::string Log(const std::string& name) { return testsupport::ReadText(dir.File(name)); }
    /// Runs with a copy of the game's content whose configuration text is `gameJson`.
    void UseConfig(const std::string& gameJson) {
        fs::copy(fs::path(STRANDED_SOURCE_DIR) / "content", dir.File("content"), fs::copy_options::recursive);
        std::ofstream(dir.File("content/config/game.json"), std::ios::trunc) << gameJson;
        _environment = {"STRANDED_CONTENT_DIR=" + dir.File("content")};
    }

private:
    std::vector<std::string> _environment;
};

TEST_F(SaveRunTest, TheFirstRunCreatesTheSaveAndTheSecondReadsIt) {
    ASSERT_EQ(Run("first.json", "first.log"), 0);
    ASSERT_EQ(Run("second.json", "second.log"), 0);
    engine::OrderedJson first = Report("first.json");
    engine::OrderedJson second = Report("second.json");

    EXPECT_EQ(first["frames"], 10);
    EXPECT_EQ(first["saveLoaded"], false);
    EXPECT_EQ(first["firstLogInSession"], true);
    EXPECT_EQ(second["saveLoaded"], true);
    EXPECT_EQ(second["firstLogInSession"], false);
    EXPECT_GT(second["playedTime"].get<double>(), first["playedTime"].get<double>());  // counted on from the save
    EXPECT_EQ(second["dataSets"]["Managers"], engine::OrderedJson::parse("[1,2,3,4,5,6,7,8,9,10]"));

    std::string firstLog = Log("first.log");
    EXPECT_NE(firstLog.find("No save file found, creating a new one!"), std::string::npos) << firstLog;
    EXPECT_NE(firstLog.find("Focus: False"), std::string::npos);
    std::string secondLog = Log("second.log");
    EXPECT_EQ(secondLog.find("No save file found"), std::string::npos) << secondLog;
    testsupport::ExpectCleanLog(secondLog);
}

TEST_F(SaveRunTest, ARunWithASaveWritesNothingDuringStartUp) {
    UseConfig(R"({"savePassPhrase":"Run!Test#Phrase42","saveOnFocusLose":false})");
    ASSERT_EQ(Run("first.json", "first.log"), 0);
    const std::string before = testsupport::ReadText(dir.File("data/settings.db"));
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(Run("second.json", "second.log"), 0);
    EXPECT_EQ(Report("second.json")["saveLoaded"], true);
    EXPECT_EQ(testsupport::ReadText(dir.File("data/settings.db")), before);
}

TEST_F(SaveRunTest, TheDecipheredSaveReachesTheLogOnlyInVerboseRunsAndThePassPhraseNever) {
    UseConfig(R"({"savePassPhrase":"Run!Test#Phrase42"})");
    ASSERT_EQ(Run("first.json", "first.log"), 0);
    ASSERT_EQ(Run("quiet.json", "quiet.log"), 0);
    ASSERT_EQ(Run("verbose.json", "verbose.log", {"--verbose"}), 0);
    for (const char* name : {"first.log", "quiet.log", "verbose.log"})
        EXPECT_EQ(Log(name).find("Run!Test#Phrase42"), std::string::npos) << name;
    EXPECT_EQ(Log("quiet.log").find("currentResources"), std::string::npos);
    EXPECT_NE(Log("verbose.log").find("currentResources"), std::string::npos);
}

TEST_F(SaveRunTest, AReportThatCannotBeWrittenFailsTheRunBeforeItStarts) {
    fs::create_directories(dir.File("occupied.json"));
    EXPECT_EQ(Run("occupied.json", "run.log"), 2);
    EXPECT_FALSE(fs::exists(dir.File("data")));
}

TEST(SaveRunSignals, AKillRequestDuringPlaySavesTheSessionAsClosingTheWindowDoes) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        testsupport::TempDataDir dir;
        const int pid = testsupport::StartGame(dir, {"run.json", "run.log"}, {"--frames", "100000000"});
        ASSERT_GT(pid, 0);
        // Killed well into play: once the start-up has written the new game and some frames have run.
        std::string log;
        for (int i = 0; i < 600 && log.find("No save file found") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            log = testsupport::ReadText(dir.File("run.log"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(pid, signalNumber);
        EXPECT_EQ(testsupport::WaitForGame(pid), 0);
        log = testsupport::ReadText(dir.File("run.log"));
        EXPECT_NE(log.find("Quitting on SIG"), std::string::npos) << log;
        EXPECT_NE(log.find("Focus: False"), std::string::npos) << log;
        const double played = testsupport::ParseReport(dir.File("run.json"))["playedTime"].get<double>();
        EXPECT_GT(played, 0.0);

        // The next start finds that session's played time in the save.
        ASSERT_EQ(testsupport::RunGame(dir, {"next.json", "next.log"}, {"--frames", "10"}), 0);
        engine::OrderedJson next = testsupport::ParseReport(dir.File("next.json"));
        EXPECT_EQ(next["saveLoaded"], true);
        EXPECT_GT(next["playedTime"].get<double>(), played);
        EXPECT_LT(next["playedTime"].get<double>(), played + 0.2);
    }
}

} // namespace
