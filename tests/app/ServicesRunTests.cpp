// The services SDK as a run of the game meets it: the first scene starts it and hands over to the game scene,
// the report tells how it went, and --services-log shows what each outside service was told.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/GameRun.h"
#include "support/TempDataDir.h"

namespace {

class ServicesRunTest : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;
    const std::vector<std::string> environment = {"STRANDED_SDK_KEYS=" + dir.File("no-keys.json")};
};

TEST_F(ServicesRunTest, TheSdkStartsTheServicesAndTheGameSceneFollows) {
    ASSERT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"},
                                   {"--frames", "10", "--consent", "deny", "--services-log", dir.File("services.jsonl")},
                                   environment),
              0);
    const engine::OrderedJson report = testsupport::ParseReport(dir.File("report.json"));
    const engine::OrderedJson& services = report["services"];
    EXPECT_EQ(services["phases"], engine::OrderedJson::parse(R"(["privacy","attribution","socials","mediation","analytics"])"));
    EXPECT_EQ(services["ended"], true);
    EXPECT_EQ(services["events"], 14);
    EXPECT_EQ(services["consent"]["source"], "dialog");
    EXPECT_EQ(services["consent"]["services"]["fHczTMzX8"], false);
    EXPECT_EQ(report["saveLoaded"], false);  // the game scene ran: it made the save

    const std::string log = testsupport::ReadText(dir.File("run.log"));
    EXPECT_NE(log.find("Pexil (singleton).HandleMediation start"), std::string::npos);
    EXPECT_NE(log.find("PexilInitializerOnSdkInitializationEnd"), std::string::npos);
    EXPECT_NE(log.find("No save file found, creating a new one!"), std::string::npos);
    testsupport::ExpectCleanLog(log);

    // One JSON object per call, in order.
    std::istringstream lines(testsupport::ReadText(dir.File("services.jsonl")));
    std::string line;
    std::vector<std::string> calls;
    while (std::getline(lines, line)) {
        const engine::OrderedJson call = testsupport::ParseJson(line);
        calls.push_back(call["service"].get<std::string>() + "." + call["call"].get<std::string>());
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "consent.Initialize");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "attribution.AnonymizeUser"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "mediation.InitializeSdk"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "eventAnalytics.CheckAndFixDependenciesAsync"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "social.Init"), calls.end());
}

TEST_F(ServicesRunTest, ABadConsentAnswerIsAUsageError) {
    EXPECT_EQ(testsupport::RunGame(dir, {"report.json", "run.log"}, {"--consent", "maybe"}, environment), 2);
}

} // namespace
