#pragma once
// Reads the resource catalogue (content/resources.json): one entry per resource type in type order,
// and the wallet's two price-text colours.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "foundation/CollectableData.h"

class CollectableManager;
class ResourceManager;

struct ResourceCatalogue {
    std::vector<CollectableData> collectableDatas;
    engine::Color hasEnoughTextColor = engine::Color::White();
    engine::Color notEnoughTextColor = engine::Color::Red();
};

class ResourceCatalogueLoader {
public:
    static constexpr const char* DefaultFile = "resources.json";

    /// Reads and checks `json` (named `fileName` in messages). Every problem is added to `errors`;
    /// true when there was none.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, ResourceCatalogue& out,
                     std::vector<std::string>& errors);
    /// Loads the file from the content folder into the scene's catalogue and wallet colours. A missing
    /// or broken file logs every problem and leaves both untouched (false).
    static bool Load(CollectableManager& catalogue, ResourceManager* wallet, const std::string& relativePath = DefaultFile);
};
