/*
 * Turns the catalogue's JSON into checked entries and installs them in the running scene. Read
 * gathers problems through content readers and hands over a result only when there are none. Load
 * passes Read to ContentFile::Load as the parser, then moves the entries into the catalogue and
 * copies the colours to the wallet.
 */
#include "foundation/ResourceCatalogueLoader.h"

#include <string_view>

#include "engine/content/ContentReader.h"
#include "foundation/CollectableManager.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/FoundationTypeNames.h"
#include "foundation/ResourceManager.h"

// Works in a local result, so a failed read leaves out as it was; errors is appended to, keeping
// what the caller already had in it.
bool ResourceCatalogueLoader::Read(const engine::OrderedJson& json, const std::string& fileName, ResourceCatalogue& out,
                                   std::vector<std::string>& errors) {
    using engine::ContentLimit;
    engine::ContentReader root(json, fileName);
    const std::span<const std::string_view> typeNames = FoundationTypeNames::CollectableTypeNames();
    ResourceCatalogue result;
    engine::ContentReader colours = root.Child("priceTextColors");
    result.hasEnoughTextColor = ContentColorReader::Read(colours, "hasEnough", result.hasEnoughTextColor);
    result.notEnoughTextColor = ContentColorReader::Read(colours, "notEnough", result.notEnoughTextColor);
    colours.RejectUnknownFields();

    std::vector<engine::ContentReader> entries = root.Array("resources");
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::ContentReader& e = entries[i];
        CollectableData data;
        int type = e.EnumValue("collectableType", typeNames);
        // A negative type means no usable name was read. The entry then keeps its default type and
        // its other fields are still read, so one pass can report several problems.
        if (type >= 0) data.collectableType = static_cast<CollectableType>(type);
        // The catalogue is indexed by type: entry i must describe type i.
        if (type >= 0 && type != static_cast<int>(i)) {
            // If entry 2 names type 0, the message asks for typeNames[2]. An entry past the end of
            // the name list falls back to name 0 just to keep the index in range.
            e.AddError("collectableType", "entry " + std::to_string(i) + " must describe " + std::string(typeNames[i < typeNames.size() ? i : 0]) +
                                              " (entries follow the type order)");
        }
        data.name = e.StringRequired("name");
        data.TextSpriteId = e.StringRequired("textSpriteId");
        data.icon = e.StringRequired("icon");
        data.startAmount = e.IntRequired("startAmount", ContentLimit::Between(0, 1000000000));
        data.pickupIconShowRate = e.Int("pickupIconShowRate", 1, ContentLimit::AtLeast(1));
        int particle = e.EnumValue("particleType", FoundationTypeNames::ParticleTypeNames());
        if (particle >= 0) data.particleType = static_cast<ParticleType>(particle);
        data.useCollectLimit = e.BoolRequired("useCollectLimit");
        data.modelOnlyPoolPrefab = e.StringRequired("modelPrefab");
        data.resourcePileModelPrefab = e.StringRequired("resourcePilePrefab");
        e.RejectUnknownFields();
        result.collectableDatas.push_back(std::move(data));
    }
    // Together with the order check, this count ensures exactly one entry per type. The Has test
    // keeps an absent list from also being reported as 0 entries.
    if (root.Has("resources") && entries.size() != static_cast<size_t>(CollectableTypeCount)) {
        root.AddError("resources", "expected " + std::to_string(CollectableTypeCount) + " entries, one per resource type, found " +
                                       std::to_string(entries.size()));
    }
    root.RejectUnknownFields();

    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return false;
    }
    out = std::move(result);
    return true;
}

bool ResourceCatalogueLoader::Load(CollectableManager& catalogue, ResourceManager* wallet, const std::string& relativePath) {
    ResourceCatalogue loaded;
    if (!ContentFile::Load(relativePath, "the resource catalogue was", loaded, &ResourceCatalogueLoader::Read)) return false;
    // Widgets and the storage are scene objects, not content: keep the ones already wired.
    for (CollectableData& data : loaded.collectableDatas) {
        // Must run before the move below, which destroys the old entries and their widget links. A
        // type the catalogue did not hold keeps its default ui.
        if (const CollectableData* old = catalogue.GetCollectableDataFromType(data.collectableType)) data.ui = old->ui;
    }
    catalogue.collectableDatas = std::move(loaded.collectableDatas);
    if (wallet != nullptr) {
        wallet->resourceTakerHasEnoughTextColor = loaded.hasEnoughTextColor;
        wallet->resourceTakerNotEnoughTextColor = loaded.notEnoughTextColor;
    }
    return true;
}
