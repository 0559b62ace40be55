/*
 * Checks how a save text becomes stored text and back, and where the pass phrase for it comes
 * from. SaveHelper turns the phrase into an MD5 key, enciphers with Triple DES and writes Base64;
 * the tests compare this with fixed outside results and with a single-threaded pass of the
 * engine's own cipher. GameConfig takes the phrase from its JSON or from an environment variable,
 * which is process-wide, so the configuration tests unset it before they rely on the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/TripleDes.h"
#include "engine/json/JsonSerializer.h"
#include "foundation/GameConfig.h"
#include "foundation/SaveHelper.h"
#include "support/LogLines.h"

namespace {

constexpr const char* kPhrase = "T3st!Phrase#Save7";

TEST(SaveCipherTest, MatchesAnIndependentTripleDesOfTheMd5Key) {
    // Made with: openssl enc -des-ede-ecb -K $(printf '%s' 'T3st!Phrase#Save7' | md5sum) -nosalt -base64 -A
    const std::string text = "{\"playedTime\":12.5,\"name\":\"\xC3\x9Cn\xC3\xAF" "code\"}";
    // The text is 38 bytes in UTF-8, padded to 40, or five blocks of 8, which makes 56 Base64
    // characters.
    EXPECT_EQ(SaveHelper::Encrypt(text, kPhrase), "Stlc9AQ2/alnyzI8ll0kC5xSQX9hpOJD9Db9xMagbSDnDBGNSpAqmQ==");
    EXPECT_EQ(SaveHelper::Decrypt("Stlc9AQ2/alnyzI8ll0kC5xSQX9hpOJD9Db9xMagbSDnDBGNSpAqmQ==", kPhrase), text);
    // The empty text is one block of padding: 12 Base64 characters.
    EXPECT_EQ(SaveHelper::Encrypt("", kPhrase), "UVJUnDQgzkg=");
    EXPECT_EQ(SaveHelper::Decrypt("UVJUnDQgzkg=", kPhrase), "");
}

TEST(SaveCipherTest, OnlyTheSamePassPhraseReadsASave) {
    const std::string text = R"({"currentLevelID":0,"savedLevelDatas":[],"playedLevelCounter":0})";
    auto stored = SaveHelper::Encrypt(text, kPhrase);
    ASSERT_TRUE(stored);
    EXPECT_EQ(SaveHelper::Decrypt(*stored, kPhrase), text);
    // Only inequality is asked for: a wrong key usually fails on the padding, but may by chance
    // leave valid padding and yield garbage.
    EXPECT_NE(SaveHelper::Decrypt(*stored, "Other!Phrase#Save"), text);
    // These fail at different points: characters outside the alphabet, three bytes that make no
    // whole block, no block at all, and a missing "=" at the end.
    for (const char* bad : {"not base64!", "QUJD", "", "UVJUnDQgzkg"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SaveHelper::Decrypt(bad, kPhrase));
    }
}

TEST(SaveCipherTest, ASaveOfTensOfKilobytesStoresTheSameTextAsOneCipherPass) {
    // Large saves are enciphered in pieces on several threads; the stored text must not show it.
    std::string text = "{\n    \"inGamePersistantData\": [";
    for (int i = 0; text.size() < 60000; ++i)
        text += "\"{\\\"counts\\\":[" + std::to_string(i * 37) + "],\\\"name\\\":\\\"\xC3\x9C\\\"}\",";
    text += "\"\"]\n}";
    auto stored = SaveHelper::Encrypt(text, kPhrase);
    ASSERT_TRUE(stored);
    // One thread gives the reference result in a single piece.
    engine::TripleDes::Parallelism onePass;
    onePass.maxThreads = 1;
    auto cipher = engine::TripleDes::Encrypt(text, engine::Md5::Hash(kPhrase), onePass);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(*stored, engine::Base64::Encode(*cipher));
    EXPECT_EQ(SaveHelper::Decrypt(*stored, kPhrase), text);
    // Dropping the last four Base64 characters removes one to three bytes, so the rest is no
    // longer a whole number of 8-byte blocks.
    EXPECT_FALSE(SaveHelper::Decrypt(stored->substr(0, stored->size() - 4), kPhrase));
}

TEST(GameConfigTest, PassPhraseComesFromTheFileOrTheEnvironmentAndIsNeverLogged) {
    unsetenv(GameConfig::PassPhraseVariable);
    testsupport::LogLines log;
    auto config = GameConfig::FromJson(engine::OrderedJson::parse(R"({"savePassPhrase":"Abc!defg#hijk$lmn",
        "saveOnFocusLose":false})"), "game.json");
    EXPECT_EQ(config.savePassPhrase, "Abc!defg#hijk$lmn");
    EXPECT_FALSE(config.saveOnFocusLose);
    EXPECT_FALSE(config.preventSaving);
    EXPECT_EQ(log.Problems(), 0);

    // The third phrase has the same 17 characters in length as the accepted one above, so only its
    // blanks can rule it out.
    for (const char* bad : {R"({"savePassPhrase":"short"})", R"({"savePassPhrase":"with blanks inside!!"})",
                            R"({"savePassPhrase":"Abc defg hijk lmn"})", R"({})"}) {
        SCOPED_TRACE(bad);
        // Cleared for each case, so that the problem counted below belongs to this phrase alone.
        log.Clear();
        auto rejected = GameConfig::FromJson(engine::OrderedJson::parse(bad), "game.json");
        EXPECT_EQ(rejected.savePassPhrase, "");
        EXPECT_GT(log.Problems(), 0);
        EXPECT_FALSE(log.Contains("short")) << log.All();
        EXPECT_FALSE(log.Contains("blanks")) << log.All();
    }

    setenv(GameConfig::PassPhraseVariable, "Env!Phrase#0verride", 1);
    EXPECT_EQ(GameConfig::FromJson(engine::OrderedJson::parse(R"({"savePassPhrase":"Abc!defg#hijk$lmn"})"), "game.json")
                  .savePassPhrase,
              "Env!Phrase#0verride");
    // An unusable phrase in the environment does not win: the one from the file is used, and the
    // refused text stays out of the log.
    setenv(GameConfig::PassPhraseVariable, "has a blank", 1);
    log.Clear();
    EXPECT_EQ(GameConfig::FromJson(engine::OrderedJson::parse(R"({"savePassPhrase":"Abc!defg#hijk$lmn"})"), "game.json")
                  .savePassPhrase,
              "Abc!defg#hijk$lmn");
    EXPECT_FALSE(log.Contains("has a blank"));
    unsetenv(GameConfig::PassPhraseVariable);
}

TEST(GameConfigTest, TheShippedConfigurationIsValid) {
    // A phrase in the environment would take precedence and hide a bad one in the file.
    unsetenv(GameConfig::PassPhraseVariable);
    testsupport::LogLines log;
    GameConfig config = GameConfig::Load();
    EXPECT_EQ(config.savePassPhrase.size(), GameConfig::PassPhraseLength);
    EXPECT_TRUE(config.saveOnFocusLose);
    EXPECT_FALSE(config.preventSaving);
    EXPECT_EQ(log.Problems(), 0) << log.All();
}

} // namespace
