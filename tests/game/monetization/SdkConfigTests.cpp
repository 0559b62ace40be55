// The SDK's configuration: the asset's defaults and copies, the shipped content and the local keys file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "monetization/sdk/PexilConfigObject.h"
#include "monetization/sdk/PexilSdkContent.h"
#include "support/ContentFiles.h"
#include "support/LogLines.h"
#include "support/TempDataDir.h"

// Reads a newly built asset, then writes two plain fields and clears them. Setter and getter share
// one name: a call with an argument writes, a call without one reads.
TEST(PexilConfigTest, ANewAssetHasTheRemoteConfigDefaultsAndEverythingElseEmpty) {
    PexilConfigObject config;
    EXPECT_FALSE(config.consent_debugMode());
    EXPECT_FALSE(config.installTracker_debugMode());
    EXPECT_TRUE(config.attribution_getConversionData());
    EXPECT_FALSE(config.attribution_debugMode());
    // Compared with the class's own constant, so changing the key's text there does not break this
    // check, while a value built under a different key does.
    EXPECT_EQ(config.RemoteAttributionGetConversionData().Key(), PexilConfigObject::AttributionGetConversionDataKey);
    EXPECT_EQ(config.mediation_sdkKey(), "");
    EXPECT_FALSE(config.mediation_enableAdNetwork());

    // Both fields get a value unlike their default first; otherwise the checks after Clear would
    // pass even if Clear did nothing.
    config.social_clientToken("token");
    config.consent_isGeoRuleset(true);
    config.Clear();
    EXPECT_EQ(config.social_clientToken(), "");
    EXPECT_FALSE(config.consent_isGeoRuleset());
    EXPECT_TRUE(config.attribution_getConversionData());  // remote-config values keep theirs
}

// Goes from object to record, edits the record, then fills a second object from it. The two ad
// network flags have nearly the same name, so they get opposite values: a copy that mixed them up
// would fail.
TEST(PexilConfigTest, CopiesThroughThePlainRecordKeepEveryKey) {
    PexilConfigObject config;
    config.attribution_devKey("dev");
    config.mediation2_enableAdNetwork(true);
    PexilConfig record = config.ToPexilConfig();
    EXPECT_EQ(record.attribution_devKey, "dev");
    EXPECT_EQ(record.mediation2_enableAdNetwork, true);
    // The field is an optional, and an empty optional is not equal to false. The check therefore
    // also proves that the copy wrote a value instead of leaving the field absent.
    EXPECT_EQ(record.mediation_enableAdNetwork, false);

    record.mediation_enableAdNetwork.reset();  // absent: reads back as false
    record.mediation_enableAdNetwork = std::nullopt;
    record.social_appId = "app";
    PexilConfigObject copy;
    // Starts from true, so the false read below can only come from FromPexilConfig. An import that
    // skipped absent fields would leave true here and fail.
    copy.mediation_enableAdNetwork(true);
    copy.FromPexilConfig(record);
    EXPECT_FALSE(copy.mediation_enableAdNetwork());
    EXPECT_TRUE(copy.mediation2_enableAdNetwork());
    EXPECT_EQ(copy.social_appId(), "app");
    EXPECT_EQ(copy.attribution_devKey(), "dev");
}

// Guards the content file itself as well as its reader: putting a real value into one of the four
// keys checked below fails the test.
TEST(PexilConfigTest, TheShippedContentLoadsWithEveryKeyEmpty) {
    PexilSdkContent content;
    std::vector<std::string> errors;
    // A failed load ends the test here and prints the collected errors, because the lines below
    // read through content.config.
    ASSERT_TRUE(PexilSdkContent::FromJson(testsupport::ShippedContent(PexilSdkContent::FileName),
                                          PexilSdkContent::FileName, true, content, errors))
        << testsupport::JoinedErrors(errors);
    const PexilConfig keys = content.config->ToPexilConfig();
    EXPECT_EQ(keys.attribution_devKey, "");
    EXPECT_EQ(keys.mediation_sdkKey, "");
    EXPECT_EQ(keys.designAnalytics_androidSecretKey, "");
    EXPECT_EQ(keys.social_clientToken, "");
    // Tied to the shipped catalogue: adding or removing an entry there means changing this number
    // too.
    EXPECT_EQ(content.services.localConsent.catalogue.size(), 5u);
    EXPECT_EQ(content.services.localConsent.answer, engine::services::ConsentAnswer::Dialog);  // the window asks
}

// Puts seven mistakes into one document, so a reader that stopped at the first one would fail.
// Problems come back as a false result plus a list of texts, not as an exception.
TEST(PexilConfigTest, BrokenContentNamesFileAndField) {
    // The mistakes are a number where a text belongs, a misspelt key, an unknown client, a
    // repeated templateId, two unknown words and a timeout of zero. The repeat is reported at the
    // second entry, index 1 counting from zero.
    const engine::OrderedJson file = engine::OrderedJson::parse(R"({
        "config": {"mediation_sdkKey": 5, "mediation_sdkKee": ""},
        "remoteConfig": {}, "clients": {"mediation": "elsewhere"},
        "consentCatalogue": [{"templateId": "a", "dataProcessor": "A"}, {"templateId": "a", "dataProcessor": "B"}],
        "localConsent": {"headlessAnswer": "maybe"}, "localMediation": {"rewarded": "sometimes"},
        "localEventAnalytics": {}, "localSocial": {}, "phaseTimeoutSeconds": 0})");
    PexilSdkContent content;
    std::vector<std::string> errors;
    EXPECT_FALSE(PexilSdkContent::FromJson(file, "config/sdk.json", false, content, errors));
    // Each field path must directly follow the file name, as in "config/sdk.json:
    // clients.mediation"; the wording after the path is left open.
    for (const char* part : {"config.mediation_sdkKey", "config.mediation_sdkKee", "clients.mediation",
                             "consentCatalogue[1].templateId", "localConsent.headlessAnswer", "localMediation.rewarded",
                             "phaseTimeoutSeconds"})
        EXPECT_TRUE(testsupport::AnyErrorContains(errors, std::string("config/sdk.json: ") + part))
            << part << "\n" << testsupport::JoinedErrors(errors);
    EXPECT_EQ(content.phaseTimeoutSeconds, 10.0f);  // a bad value keeps the default
}

TEST(PexilConfigTest, KeysComeFromTheLocalFileAndNeverReachTheLog) {
    testsupport::TempDataDir dir;
    const std::string path = dir.File("sdk-keys.json");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Load opens it.
    std::ofstream(path) << R"({"mediation_sdkKey": "SECRET-sdk-key-123", "attribution_devKey": "SECRET-dev-456"})";
    // The environment belongs to the whole process. The variable is removed right after Load,
    // before the first check, so that later tests do not pick up this path.
    setenv(PexilSdkContent::KeysVariable, path.c_str(), 1);
    // Has to exist before Load runs, or the lines Load writes could not be searched.
    testsupport::LogLines log;
    PexilSdkContent content = PexilSdkContent::Load(false);
    unsetenv(PexilSdkContent::KeysVariable);
    EXPECT_EQ(content.config->mediation_sdkKey(), "SECRET-sdk-key-123");
    EXPECT_EQ(content.config->attribution_devKey(), "SECRET-dev-456");
    EXPECT_TRUE(log.Contains("SDK keys read from " + path));
    // Both key values contain the same marker word, so one search covers them both.
    EXPECT_FALSE(log.Contains("SECRET")) << log.All();

    // A wrong key is named, its value is not.
    PexilConfigObject config;
    std::vector<std::string> errors;
    // Calls ApplyKeys directly with an unknown name and a wrong type in one document; both must be
    // reported. The misspelt key carries the marker word, which gives the last check something to
    // find if a message quoted the value.
    EXPECT_FALSE(PexilSdkContent::ApplyKeys(engine::OrderedJson::parse(R"({"mediation_sdkKye": "SECRET", "social_appId": 7})"),
                                            "keys.json", config, errors));
    EXPECT_TRUE(testsupport::AnyErrorContains(errors, "keys.json: mediation_sdkKye: not an SDK configuration key"));
    EXPECT_TRUE(testsupport::AnyErrorContains(errors, "keys.json: social_appId: expected a text"));
    EXPECT_FALSE(testsupport::AnyErrorContains(errors, "SECRET"));
}
