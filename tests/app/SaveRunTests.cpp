/*
 * Runs the game as separate processes on one data directory and checks what each session leaves
 * for the next, through exit codes, JSON reports, logs and the save file. The order of the runs
 * matters, since a later session proves by what it loads what an earlier one saved. Two tests keep
 * a game going in the background and end it with a signal, waiting for its exit before they read
 * its report. The last test compares stored records before and after sessions with damaged
 * content.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

// Every Run in a test shares one data directory, so the second run finds the first one's save. The
// environment stays empty until UseConfig fills it, and from then on it applies to each later Run
// of that test.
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
        // Call this at most once per test, and before the runs it is meant for: the copy does not
        // overwrite, so a second call would throw on the files already there.
        fs::copy(fs::path(STRANDED_SOURCE_DIR) / "content", dir.File("content"), fs::copy_options::recursive);
        // The given text replaces the whole configuration, so keys it leaves out are not carried
        // over from the original. The temporary stream closes at the end of the statement, so the
        // file is complete before a game starts.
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
    // The comparison covers the order of the ids as well as the ids themselves.
    EXPECT_EQ(second["dataSets"]["Managers"], engine::OrderedJson::parse("[1,2,3,4,5,6,7,8,9,10]"));

    std::string firstLog = Log("first.log");
    EXPECT_NE(firstLog.find("No save file found, creating a new one!"), std::string::npos) << firstLog;
    EXPECT_NE(firstLog.find("Focus: False"), std::string::npos);
    std::string secondLog = Log("second.log");
    EXPECT_EQ(secondLog.find("No save file found"), std::string::npos) << secondLog;
    testsupport::ExpectCleanLog(secondLog);
}

// Saving on focus loss is turned off so that the save at the end of a run can't hide a write made
// during start-up. The first run still has to create the file.
TEST_F(SaveRunTest, ARunWithASaveWritesNothingDuringStartUp) {
    UseConfig(R"({"savePassPhrase":"Run!Test#Phrase42","saveOnFocusLose":false})");
    ASSERT_EQ(Run("first.json", "first.log"), 0);
    const std::string before = testsupport::ReadText(dir.File("data/settings.db"));
    // Without this check, two empty texts would compare equal below and prove nothing.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(Run("second.json", "second.log"), 0);
    EXPECT_EQ(Report("second.json")["saveLoaded"], true);
    EXPECT_EQ(testsupport::ReadText(dir.File("data/settings.db")), before);
}

// The configuration sets a pass phrase known to the test, so that the logs can be searched for it.
// The quiet and the verbose run both load the save made by the first and differ only in the flag,
// with a field name from the save as the sign that its text was logged.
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
    // A directory with the report's name makes opening that file for writing fail. The missing
    // data folder afterwards shows that the run stopped before it touched any save.
    fs::create_directories(dir.File("occupied.json"));
    EXPECT_EQ(Run("occupied.json", "run.log"), 2);
    EXPECT_FALSE(fs::exists(dir.File("data")));
}

// Each signal gets its own directory and its own new game, so no session can lean on the save of
// the one before.
TEST(SaveRunSignals, AKillRequestDuringPlaySavesTheSessionAsClosingTheWindowDoes) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        testsupport::TempDataDir dir;
        // StartGame returns while the game is still running. The frame count is so large that the
        // signal, not the count, ends the session.
        const int pid = testsupport::StartGame(dir, {"run.json", "run.log"}, {"--frames", "100000000"});
        ASSERT_GT(pid, 0);
        // Killed well into play: once the start-up has written the new game and some frames have run.
        std::string log;
        // Looks at the log every 50 ms, at most 600 times, so it waits about 30 seconds at the
        // longest and goes on as soon as the message appears.
        for (int i = 0; i < 600 && log.find("No save file found") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            log = testsupport::ReadText(dir.File("run.log"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(pid, signalNumber);
        // A process killed by the signal's default action would not exit with 0, so this shows
        // that the game shut down by itself. The wait also has to come before the report is read
        // and before the next game uses the directory.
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
        // The next run adds its own 10 frames, about 0.17 s at 60 frames a second, to the time it
        // loaded. A lost session would leave it with just those 10 frames.
        EXPECT_GT(next["playedTime"].get<double>(), played);
        EXPECT_LT(next["playedTime"].get<double>(), played + 0.2);
    }
}

} // namespace

TEST(SaveRunSharedDirectory, ASecondGameOnTheSameDataDirectoryLoadsButSavesNothingAndSaysSo) {
    testsupport::TempDataDir dir;
    // This run creates the save, so that both the long game and the second one have something to
    // load.
    ASSERT_EQ(testsupport::RunGame(dir, {"first.json", "first.log"}, {"--frames", "10"}), 0);
    const int pid = testsupport::StartGame(dir, {"long.json", "long.log"}, {"--frames", "100000000"});
    ASSERT_GT(pid, 0);
    std::string log;
    // The second game may start only once the long one has loaded its data, which shows that the
    // long one was first to use the directory.
    for (int i = 0; i < 600 && log.find("Persistent data:") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = testsupport::ReadText(dir.File("long.log"));
    }
    ASSERT_EQ(testsupport::RunGame(dir, {"second.json", "second.log"}, {"--frames", "10"}), 0);
    const std::string second = testsupport::ReadText(dir.File("second.log"));
    EXPECT_NE(second.find("Progress cannot be saved this session: another game is using the data directory"),
              std::string::npos)
        << second;
    // Only saving is refused: the second game still loads the progress and ends normally.
    EXPECT_EQ(testsupport::ParseReport(dir.File("second.json"))["saveLoaded"], true);

    kill(pid, SIGTERM);
    EXPECT_EQ(testsupport::WaitForGame(pid), 0);
    const double played = testsupport::ParseReport(dir.File("long.json"))["playedTime"].get<double>();
    // The first game's session is the one saved; the second's never replaced it.
    ASSERT_EQ(testsupport::RunGame(dir, {"third.json", "third.log"}, {"--frames", "10"}), 0);
    const double third = testsupport::ParseReport(dir.File("third.json"))["playedTime"].get<double>();
    // The third run is expected at the long game's time plus its own 10 frames, about 0.17 s,
    // which fits inside the 0.2 allowed.
    EXPECT_GT(third, played);
    EXPECT_LT(third, played + 0.2);
}

namespace {

// Progress made with the game's content, then sessions on a copy with one file broken, then the content back.
class BrokenContentRunTest : public ::testing::Test {
protected:
    // The save lives here through all sessions, while each damaged content copy gets a directory
    // of its own.
    testsupport::TempDataDir dir;

    // Verbose is always on because StoredRecords reads the save's text from the log.
    int Run(const std::string& name, double seconds, const std::vector<std::string>& environment = {}) {
        return testsupport::RunGame(dir, {name + ".json", name + ".log"},
                                    {"--seed", "7", "--seconds", std::to_string(seconds), "--verbose"}, environment);
    }
    /// Every stored record, by "set/id", from a verbose run's log of what it loaded.
    std::map<std::string, std::string> StoredRecords(const std::string& logName) {
        // Returns an empty map when the log holds no such data, so callers have to check that a
        // key exists before they rely on it.
        const std::string log = testsupport::ReadText(dir.File(logName));
        const std::string marker = "Persistent data: {";
        std::map<std::string, std::string> records;
        size_t at = log.find(marker);
        if (at == std::string::npos) return records;
        // The marker ends with the opening brace, which belongs to the JSON, hence the step back
        // by one: a marker found at 100 is 18 long, so the text starts at 117. It runs to the end
        // of that line.
        size_t start = at + marker.size() - 1;
        engine::OrderedJson data = testsupport::ParseJson(log.substr(start, log.find('\n', start) - start));
        // Maps are stored as two parallel arrays, where the key and the value share an index, and
        // this is nested twice: sets by name, then records by id. A record is itself a string and
        // is kept unparsed, so that later comparisons are exact.
        for (size_t i = 0; i < data["m_Keys"].size(); ++i) {
            const engine::OrderedJson& set = data["m_Values"][i];
            for (size_t j = 0; j < set["m_Keys"].size(); ++j)
                records[data["m_Keys"][i].get<std::string>() + "/" + std::to_string(set["m_Keys"][j].get<int>())] =
                    set["m_Values"][j].get<std::string>();
        }
        return records;
    }
};

TEST_F(BrokenContentRunTest, ABrokenContentFileThenTheRestoredOneKeepsEveryRecord) {
    // The first fight cleared (its one-time pack and kill counts), the new game's party, wallet and pub.
    ASSERT_EQ(Run("played", 40.0), 0);
    // A log lists what its session loaded, so this short run is needed to see what the long one
    // saved.
    ASSERT_EQ(Run("before", 1.0), 0);
    const std::map<std::string, std::string> before = StoredRecords("before.log");
    // The record has to exist and contain a true value; otherwise the comparisons below could pass
    // without any progress to lose.
    ASSERT_TRUE(before.count("OneTimeSpawners/3")) << testsupport::ReadText(dir.File("before.log")).substr(0, 2000);
    ASSERT_NE(before.at("OneTimeSpawners/3").find("true"), std::string::npos);
    // Records whose owners may change them on their own in a clean session (the pub's countdown runs on).
    const std::set<std::string> running = {"Managers/3"};

    const char* brokenFiles[] = {"enemies.json", "layers.json", "anim/hero.json", "units/SpaceSoldier.json",
                                 "areas/area_0_-5.json", "resources.json", "heroes.json"};
    for (const char* file : brokenFiles) {
        SCOPED_TRACE(file);
        testsupport::TempDataDir copy;
        fs::copy(fs::path(STRANDED_SOURCE_DIR) / "content", copy.File("content"), fs::copy_options::recursive);
        // Emptying the file and writing an unfinished object makes it invalid JSON. The copy is
        // new for each file, so only one is broken at a time.
        std::ofstream(copy.File(std::string("content/") + file), std::ios::trunc) << "{ broken";
        // Broken content must not fail the run: the session is expected to start, log the errors
        // and end with 0. The environment is passed to this run alone, so the next one uses the
        // normal content again.
        ASSERT_EQ(Run("broken", 1.0, {"STRANDED_CONTENT_DIR=" + copy.File("content")}), 0);
        const std::string brokenLog = testsupport::ReadText(dir.File("broken.log"));
        EXPECT_NE(brokenLog.find("The game started with content errors"), std::string::npos);
        EXPECT_NE(brokenLog.find(file), std::string::npos);

        ASSERT_EQ(Run("restored", 1.0), 0);
        // These are the records as the broken session left them. The save is carried from one file
        // to the next and always compared with the same first state, so a loss in any round would
        // show.
        const std::map<std::string, std::string> after = StoredRecords("restored.log");
        // Goes through the earlier records only, so new ones may appear. The fatal check on the
        // key comes first because at() throws when it is missing.
        for (const auto& [key, text] : before) {
            if (running.count(key)) continue;
            ASSERT_TRUE(after.count(key)) << key;
            EXPECT_EQ(after.at(key), text) << key;
        }
    }
}

} // namespace
