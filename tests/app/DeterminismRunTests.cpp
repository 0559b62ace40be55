// A headless run repeats exactly: the same seed and input script give byte-equal reports and traces, also
// across the asynchronous navigation rebuilds of a walk through streamed areas and the fight after it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

struct RunOutput {
    std::string report;
    std::string trace;
};

RunOutput PlayOnce() {
    testsupport::TempDataDir dir;
    // Down, a drag north held for 12 s across area borders, then the finger lifts and the squad fights.
    std::ofstream(dir.File("walk.json")) << R"([{"frame": 5, "action": "down", "x": 540, "y": 700},
        {"frame": 8, "action": "move", "x": 540, "y": 1000}, {"frame": 720, "action": "up", "x": 540, "y": 1000}])";
    EXPECT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"},
                                   {"--seed", "11", "--seconds", "20", "--input-script", dir.File("walk.json"), "--trace",
                                    dir.File("trace.jsonl"), "--trace-interval", "2.5"}),
              0);
    return {testsupport::ReadText(dir.File("report.json")), testsupport::ReadText(dir.File("trace.jsonl"))};
}

TEST(DeterminismRun, TwoRunsWithTheSameSeedAndInputGiveByteEqualReportsAndTraces) {
    const RunOutput first = PlayOnce();
    const RunOutput second = PlayOnce();
    ASSERT_FALSE(first.report.empty());
    EXPECT_EQ(first.report, second.report);
    EXPECT_EQ(first.trace, second.trace);

    // The trace: one line every 2.5 s of game time (8 in 20 s), each the report's summary at that moment.
    std::istringstream lines(first.trace);
    std::vector<engine::OrderedJson> entries;
    for (std::string line; std::getline(lines, line);) entries.push_back(testsupport::ParseJson(line));
    ASSERT_EQ(entries.size(), 8u) << first.trace;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NEAR(entries[i]["frames"].get<double>(), 150.0 * static_cast<double>(i + 1), 1.0) << i;
        EXPECT_TRUE(entries[i]["world"].is_object()) << i;
        EXPECT_TRUE(entries[i]["party"].is_object()) << i;
        EXPECT_TRUE(entries[i]["combat"].is_object()) << i;
    }
    // The walk crossed borders, so asynchronous rebuilds were put in place.
    EXPECT_GE(entries.back()["world"]["navMeshBuilds"].get<int>(), 2) << entries.back().dump();
}

TEST(DeterminismRun, ATraceThatCannotBeWrittenOrABadIntervalIsAUsageError) {
    testsupport::TempDataDir dir;
    EXPECT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"},
                                   {"--frames", "1", "--trace", dir.File("missing/trace.jsonl")}),
              2);
    EXPECT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"},
                                   {"--frames", "1", "--trace", dir.File("trace.jsonl"), "--trace-interval", "0"}),
              2);
}

} // namespace
