/*
 * Checks that the resource catalogue is read from JSON completely or not at all. The shipped file
 * serves as the good case and, altered one fault at a time, as the source of the bad ones. Read is
 * tested on parsed JSON, with its error texts, and Load on a live scene, where a failure must
 * leave the earlier catalogue in place.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "support/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceCatalogueLoader.h"
#include "foundation/ResourceManager.h"

namespace {

engine::OrderedJson ShippedCatalogue() { return testsupport::ShippedContent("resources.json"); }
using testsupport::AnyErrorContains;

} // namespace

// Entry i must describe the type with the value i, because code such as the wallet tests picks
// entries by that index. The size is asserted first so that the indexing below stays in range.
TEST(ResourceCatalogue, ShippedFileDescribesTheSixTypesInOrder) {
    ResourceCatalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(ResourceCatalogueLoader::Read(ShippedCatalogue(), "resources.json", catalogue, errors))
        << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(catalogue.collectableDatas.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int>(catalogue.collectableDatas[i].collectableType), i);
    // Gathered wood, crystal and meat fill the storage; the currencies do not.
    EXPECT_TRUE(catalogue.collectableDatas[0].useCollectLimit);
    EXPECT_FALSE(catalogue.collectableDatas[static_cast<int>(CollectableType::HardCurrencyGem)].useCollectLimit);
    EXPECT_EQ(catalogue.collectableDatas[0].FormattedTextSpriteId(), "<sprite=wood>");
}

TEST(ResourceCatalogue, BrokenEntriesAreAllReported) {
    // The mutation selects the change made to the JSON below, and expected is a fragment that must
    // occur in one of the errors, not necessarily the first.
    struct Row { const char* what; std::string mutation; std::string expected; };
    const Row rows[] = {
        {"swapped order", "swap", "entry 0 must describe Wood"},
        {"missing field", "drop-name", "name"},
        {"negative start", "negative", "startAmount"},
        {"unknown field", "unknown", "unknown field"},
        {"bad colour", "colour", "expected a colour"},
        {"five entries", "five", "expected 6 entries"},
    };
    for (const Row& row : rows) {
        // A new copy for every row, so each row holds exactly one fault and cannot be rejected
        // because of an earlier one.
        engine::OrderedJson json = ShippedCatalogue();
        auto& list = json["resources"];
        if (row.mutation == "swap") std::swap(list[0], list[1]);
        if (row.mutation == "drop-name") list[2].erase("name");
        if (row.mutation == "negative") list[3]["startAmount"] = -1;
        // A misspelt key beside the correct one: nothing is missing, so the entry can be rejected
        // only for the unknown field.
        if (row.mutation == "unknown") list[4]["startAmont"] = 3;
        if (row.mutation == "colour") json["priceTextColors"]["notEnough"] = "red";
        if (row.mutation == "five") list.erase(list.size() - 1);
        ResourceCatalogue catalogue;
        std::vector<std::string> errors;
        EXPECT_FALSE(ResourceCatalogueLoader::Read(json, "resources.json", catalogue, errors)) << row.what;
        EXPECT_TRUE(AnyErrorContains(errors, row.expected)) << row.what << ": " << (errors.empty() ? "" : errors[0]);
        // Even entries that were read before the fault must not reach the caller, so a failed read
        // hands back no partial list.
        EXPECT_TRUE(catalogue.collectableDatas.empty()) << row.what;
    }
}

TEST(ResourceCatalogue, LoadFillsTheSceneCatalogueAndABrokenFileLeavesItAlone) {
    engine::Runtime runtime;
    auto& root = engine::GameObject::Create("Managers");
    auto& catalogue = root.AddComponent<CollectableManager>();
    auto& wallet = root.AddComponent<ResourceManager>();
    ASSERT_TRUE(ResourceCatalogueLoader::Load(catalogue, &wallet));
    EXPECT_EQ(catalogue.collectableDatas.size(), 6u);
    // Null stands for a new game, so the wallet takes the start amounts from the catalogue; entry
    // 3 is the coin.
    wallet.LoadCurrentResources(nullptr);
    EXPECT_EQ(wallet.GetResourceAmount(CollectableType::Coin), catalogue.collectableDatas[3].startAmount);

    // The process id keeps test runs that go on at the same time from sharing, or deleting, each
    // other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("stranded-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(dir / "resources.json") << "{ \"resources\": [ ";  // cut off
    engine::ContentLoader::SetDirectory(dir.string());
    std::vector<std::string> log;
    int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    EXPECT_FALSE(ResourceCatalogueLoader::Load(catalogue, &wallet));
    // The sink refers to the local log vector, so it must be removed before that goes out of
    // scope. The content directory is put back as well, since it is static and would affect later
    // tests.
    engine::Log::RemoveSink(sink);
    engine::ContentLoader::SetDirectory("");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(catalogue.collectableDatas.size(), 6u);
    EXPECT_FALSE(log.empty());
}
