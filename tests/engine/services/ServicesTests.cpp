// The outside services' local stand-ins and their call log.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/services/LocalConsentService.h"
#include "engine/services/Services.h"
#include "engine/settings/SettingsStore.h"

using namespace engine::services;

// Each recorded call becomes one JSON line in the file, while the log also keeps the original
// values in memory. The two are compared separately because they differ on purpose for player ids
// and NaN.
TEST(ServiceCallLogTest, FileLinesKeepTypesAndLeaveOutPlayerIds) {
    const std::string path = ::testing::TempDir() + "services-log-test.jsonl";
    ServiceCallLog log;
    std::string error;
    ASSERT_TRUE(log.SetFile(path, error)) << error;
    // JSON has no literal for NaN, so the file holds it as a string. The explicit std::string
    // picks the variant's text alternative, where a bare literal might convert to another type
    // such as bool.
    log.Record("eventAnalytics", "LogEvent", {{"event", std::string("a_b")}, {"value", std::nan("")}});
    log.Record("mediation", "SetUserId", {{"userId", std::string("4f2a9c")}});
    log.Record("social", "SetDataProcessingOptions", {{"country", std::int64_t{1}}, {"on", true}});
    ASSERT_TRUE(log.SetFile("", error));

    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // Fatal on a mismatch, because the lines are indexed right after.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"service":"eventAnalytics","call":"LogEvent","params":{"event":"a_b","value":"NaN"}})");
    EXPECT_EQ(lines[1], R"({"service":"mediation","call":"SetUserId","params":{"userId":"<redacted>"}})");
    EXPECT_EQ(lines[2], R"({"service":"social","call":"SetDataProcessingOptions","params":{"country":1,"on":true}})");
    // In memory the values stay as they were sent.
    EXPECT_TRUE(std::isnan(std::get<double>(*log.Calls()[0].Param("value"))));
    EXPECT_EQ(std::get<std::string>(*log.Calls()[1].Param("userId")), "4f2a9c");
    EXPECT_EQ(log.Count("mediation"), 1);
}

TEST(LocalConsentServiceTest, AnUnreadableOrOutdatedStoredAnswerIsAskedAgain) {
    engine::Runtime runtime;
    engine::SettingsStore store;  // in memory
    // The main store is a pointer to this local, so it is set back to null at the end, before the
    // store is destroyed.
    engine::SettingsStore::SetMain(&store);
    LocalConsentOptions options;
    options.catalogue = {{"Ads", "ads1", false, "1", false}, {"Core", "core1", false, "1", true}};
    options.answer = ConsentAnswer::DenyAll;
    LocalConsentService consent(options, nullptr);
    EXPECT_TRUE(consent.IsConsentRequired());
    std::vector<ServiceConsent> answers;
    // The answers are read on the next line, so the callback has to run before ShowFirstLayer
    // returns. They come in catalogue order.
    consent.ShowFirstLayer([&answers](const std::vector<ServiceConsent>& a) { answers = a; });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].status);
    EXPECT_TRUE(answers[1].status);  // essential services are always on
    EXPECT_FALSE(consent.IsConsentRequired());
    EXPECT_EQ(consent.ControllerId().size(), 32u);

    {
        enginetest::LogCapture capture;
        // The same service object turns from "not required" to "required", so it must look at the
        // store again on each question and not remember its first answer.
        store.SetString(options.storeKey, "{broken");
        EXPECT_TRUE(consent.IsConsentRequired());
    }
    // Readable JSON this time, but it names one service while the catalogue grows to three. A new
    // service object is built with the longer list.
    store.SetString(options.storeKey, R"({"ads1": true})");
    options.catalogue.push_back({"Maps", "maps1", false, "1", false});  // a service added since
    LocalConsentService newer(options, nullptr);
    EXPECT_TRUE(newer.IsConsentRequired());
    engine::SettingsStore::SetMain(nullptr);
}

TEST(ServicesTest, AnUnknownClientNameIsLoggedAndServedByTheStandIn) {
    engine::Runtime runtime;
    ServicesOptions options;
    options.mediation = "elsewhere";
    // The capture has to exist before Configure, which logs the error while it runs.
    enginetest::LogCapture capture;
    Services::Current().Configure(options);
    // The pointer form of dynamic_cast gives null for any other class, so this checks which client
    // is really behind the interface.
    EXPECT_NE(dynamic_cast<LocalMediationService*>(&Services::Current().Mediation()), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no client named 'elsewhere'"), 1);
}
