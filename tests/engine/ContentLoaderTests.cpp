/*
 * Checks how a content file is found, parsed and refused. The loader keeps its directory in
 * process-wide state, so the fixture points it at a temporary folder before each test and resets
 * it afterwards; the tests then read the returned ok flag, value and error text. The directory
 * lookup is tested without the fixture, whose override would hide it.
 */
#include "engine/content/ContentLoader.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/Application.h"

using engine::Application;
using engine::ContentLoader;

namespace {

class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ContentLoader::SetDirectory(dir.Path()); }
    void TearDown() override { ContentLoader::SetDirectory(""); }
    enginetest::TempDir dir;
};

TEST_F(ContentLoaderTest, LoadsAFileInsideTheContentDirectory) {
    dir.Write("heroes/heroes.json", R"({"heroes":[{"id":"scout","speed":3.5}],"version":2})");
    auto result = ContentLoader::LoadJson("heroes/heroes.json");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.value["heroes"][0]["id"], "scout");
    // Member order is the file's.
    EXPECT_EQ(result.value.begin().key(), "heroes");
}

TEST_F(ContentLoaderTest, ParseErrorNamesTheFileLineAndColumn) {
    dir.Write("enemies.json", "{\n  \"slime\": {\"hp\": 10,}\n}");
    auto result = ContentLoader::LoadJson("enemies.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("enemies.json: parse error at line 2, column ", 0), 0u) << result.error;
    EXPECT_TRUE(result.value.is_null());
}

TEST_F(ContentLoaderTest, MissingFileIsNamed) {
    auto result = ContentLoader::LoadJson("quests.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("quests.json: ", 0), 0u) << result.error;
    dir.Write("folder/inner.json", "{}");
    EXPECT_FALSE(ContentLoader::LoadJson("folder").ok); // a directory is no content file
}

TEST_F(ContentLoaderTest, PathsThatLeaveTheContentDirectoryAreRefused) {
    // A file beside the content directory that an escaping path would reach.
    enginetest::TempDir outside;
    outside.Write("secret.json", R"({"secret":true})");
    // Each must be refused, not just reported as missing, hence the check on the error's wording.
    // "a/../b.json" is refused although it would resolve to a place inside. The explicit length of
    // 16 keeps the embedded NUL and the 4 characters after it; without it the string would end at
    // "heroes.json".
    const std::string escapes[] = {
        "",
        "../secret.json",
        "heroes/../../secret.json",
        "./../secret.json",
        "..",
        outside.File("secret.json"),
        "/etc/hostname",
        "a/../b.json",
        std::string("heroes.json\0../x", 16),
    };
    for (const auto& path : escapes) {
        auto result = ContentLoader::LoadJson(path);
        EXPECT_FALSE(result.ok) << path;
        EXPECT_NE(result.error.find("refused"), std::string::npos) << result.error;
    }
}

TEST(ContentLoaderDirectory, SetThenEnvironmentThenBesideTheExecutable) {
    ContentLoader::SetDirectory("");
    // An inherited value would win over the default place, so it is removed before the first
    // lookup.
    unsetenv("STRANDED_CONTENT_DIR");
    const std::filesystem::path found = ContentLoader::Directory();
    EXPECT_EQ(found, (std::filesystem::path(Application::ExecutableDirectory()) / "../share/stranded-squad/content")
                         .lexically_normal());
    // The build tree has the installed layout: the same files as the sources' content.
    EXPECT_TRUE(std::filesystem::equivalent(found / "config/game.json",
                                            std::filesystem::path(STRANDED_CONTENT_DIR) / "config/game.json"));
    setenv("STRANDED_CONTENT_DIR", "/opt/stranded/content", 1);
    EXPECT_EQ(ContentLoader::Directory(), "/opt/stranded/content");
    ContentLoader::SetDirectory("/tmp/mods");
    EXPECT_EQ(ContentLoader::Directory(), "/tmp/mods");
    ContentLoader::SetDirectory("");
    unsetenv("STRANDED_CONTENT_DIR");
}

} // namespace
