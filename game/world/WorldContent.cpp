#include "world/WorldContent.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"
#include "foundation/ContentVectorReader.h"
#include "foundation/FoundationTypeNames.h"
#include "world/HexagonGrid.h"

namespace {

using engine::ContentLimit;
using engine::ContentReader;

// Area indices far beyond any world we build; the grid's coordinates stay exact and small.
constexpr double MaxAreaIndex = 1000;

std::string Number(float value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

engine::Vector2Int ReadVector2Int(ContentReader& reader, const char* field, ContentLimit limit = {}) {
    std::vector<int> values = reader.IntList(field, limit);
    if (values.size() == 2) return {values[0], values[1]};
    if (reader.Has(field)) reader.AddError(field, "expected a list of 2 integers [x, y]");
    return {};
}

Zubaris::Utilities::RangeFloat ReadRange(ContentReader& reader, const char* field) {
    std::vector<float> values = reader.FloatList(field);
    if (values.size() == 2 && values[0] <= values[1]) return {values[0], values[1]};
    if (values.empty() && reader.Has(field)) return WorldContent::EmptyRange();
    if (reader.Has(field)) reader.AddError(field, "expected [min, max] with min <= max, or [] for none");
    return WorldContent::EmptyRange();
}

SaveKey ReadSaveKey(ContentReader& reader) {
    SaveKey key;
    key.set = reader.StringRequired("set");
    key.id = reader.IntRequired("id");
    reader.RejectUnknownFields();
    return key;
}

// The crowd's tiers of detail: a list by rising distance from the squad, the first from 0; none: every agent
// steers at full quality.
engine::CrowdDetailSettings ReadCrowdDetail(ContentReader& reader) {
    engine::CrowdDetailSettings detail;
    if (!reader.Has("crowdDetail")) return detail;
    for (ContentReader& item : reader.Array("crowdDetail")) {
        engine::CrowdDetailTier tier;
        tier.fromDistance = item.FloatRequired("fromDistance", ContentLimit::Between(0, 10000));
        tier.avoidance = static_cast<engine::CrowdAvoidance>(std::max(0, item.EnumValue("avoidance", {"full", "light", "none"})));
        tier.visibilityInterval = item.Int("visibilityInterval", 1, ContentLimit::Between(1, 60));
        tier.stepInterval = item.Int("stepInterval", 1, ContentLimit::Between(1, 2));
        item.RejectUnknownFields();
        detail.tiers.push_back(tier);
    }
    if (reader.Ok()) {
        std::string problem = detail.Validate();
        if (!problem.empty()) reader.AddError("crowdDetail", problem);
    }
    return detail;
}

engine::NavMeshBuildSettings ReadNavigation(ContentReader reader, engine::CrowdDetailSettings& crowdDetail) {
    engine::NavMeshBuildSettings nav;
    nav.agentRadius = reader.FloatRequired("agentRadius", ContentLimit::AboveUpTo(0, 10));
    nav.agentHeight = reader.FloatRequired("agentHeight", ContentLimit::AboveUpTo(0, 20));
    nav.maxSlope = reader.FloatRequired("maxSlope", ContentLimit::Between(0, 89));
    nav.stepHeight = reader.FloatRequired("stepHeight", ContentLimit::Between(0, 20));
    nav.cellSize = reader.FloatRequired("cellSize", ContentLimit::Between(0.05, 5));
    nav.cellHeight = reader.FloatRequired("cellHeight", ContentLimit::Between(0.05, 5));
    nav.tileSize = reader.IntRequired("tileSize", ContentLimit::Between(16, 256));
    crowdDetail = ReadCrowdDetail(reader);
    reader.RejectUnknownFields();
    // The navigation's own check, for anything the field limits above let through.
    if (reader.Ok()) {
        std::string problem = nav.Validate();
        if (!problem.empty()) reader.AddError(nullptr, problem);
    }
    return nav;
}

// Half the area's extent on the ground, for the "inside the area" checks.
struct Footprint {
    float halfX = 0.0f;
    float halfZ = 0.0f;

    void Check(ContentReader& reader, const char* field, engine::Vector3 position) const {
        if (std::fabs(position.x) <= halfX && std::fabs(position.z) <= halfZ) return;
        reader.AddError(field, "lies outside the area (x within +-" + Number(halfX) + ", z within +-" +
                                   Number(halfZ) + " of its centre)");
    }
};

// Reads every object of a list field with `readOne`, refusing fields it did not ask for. A missing
// optional list is empty.
template <class T, class ReadOne>
void ReadList(ContentReader& reader, const char* field, bool required, std::vector<T>& out, ReadOne readOne) {
    if (!required && !reader.Has(field)) return;
    for (ContentReader& item : reader.Array(field)) {
        out.push_back(readOne(item));
        item.RejectUnknownFields();
    }
}

AreaGroundPiece ReadGroundPiece(ContentReader& piece) {
    AreaGroundPiece ground;
    ground.shape = static_cast<AreaGroundPiece::Shape>(std::max(0, piece.EnumValue("shape", {"area", "box"})));
    if (ground.shape == AreaGroundPiece::Shape::Area) {
        ground.thickness = piece.Float("thickness", 1.0f, ContentLimit::AboveUpTo(0, 100));
    } else {
        ground.position = ContentVectorReader::ReadRequired(piece, "position");
        ground.size = ContentVectorReader::ReadRequired(piece, "size", ContentLimit::AboveUpTo(0, 1000));
        ground.rotationY = piece.Float("rotationY", 0.0f);
    }
    return ground;
}

AreaSpawner ReadSpawner(ContentReader& item, const AreaContent& area, const Footprint& footprint) {
    AreaSpawner spawner;
    spawner.name = item.StringRequired("name");
    spawner.kind = static_cast<AreaSpawner::Kind>(std::max(0, item.EnumValue("kind", {"pack", "oneTime"})));
    spawner.enemyType = item.StringRequired("enemyType");
    spawner.enemyCount = item.IntRequired("enemyCount", ContentLimit::Between(1, 50));
    spawner.timeToReplenishAnEnemy = item.FloatRequired("timeToReplenishAnEnemy", ContentLimit::Above(0));
    spawner.spawnAreaRadius = item.Float("spawnAreaRadius", 3.0f, ContentLimit::Between(0, 100));
    spawner.activationRange = item.Float("activationRange", 20.0f, ContentLimit::AboveUpTo(0, 1000));
    spawner.isDummies = item.Bool("isDummies", false);
    spawner.position = ContentVectorReader::ReadRequired(item, "position");
    footprint.Check(item, "position", spawner.position);
    // A one-time spawner saves whether it was cleared, so it needs a stable save key.
    if (spawner.kind == AreaSpawner::Kind::OneTime || item.Has("save")) {
        ContentReader save = item.Child("save");
        spawner.save = ReadSaveKey(save);
    }
    spawner.source = area.file + ": " + item.Path();
    return spawner;
}

AreaResourceNode ReadResourceNode(ContentReader& item, const AreaContent& area, const Footprint& footprint) {
    AreaResourceNode node;
    node.name = item.StringRequired("name");
    int type = item.EnumValue("collectableType", FoundationTypeNames::CollectableTypeNames());
    if (type >= 0) node.collectableType = static_cast<CollectableType>(type);
    node.position = ContentVectorReader::ReadRequired(item, "position");
    footprint.Check(item, "position", node.position);
    node.rotationY = item.Float("rotationY", 0.0f);
    // A node needs a piece to show and health to lose: no pieces or no health would divide by zero.
    node.parts = item.IntRequired("parts", ContentLimit::Between(1, 12));
    node.resourceAmount = item.IntRequired("resourceAmount", ContentLimit::AtLeast(0));
    node.maxHealth = item.FloatRequired("maxHealth", ContentLimit::Above(0));
    node.healCooldown = item.Float("healCooldown", node.healCooldown, ContentLimit::AtLeast(0));
    node.healSpeed = item.Float("healSpeed", node.healSpeed, ContentLimit::Above(0));
    node.source = area.file + ": " + item.Path();
    return node;
}

void ReadContents(ContentReader& reader, AreaContent& area, const Footprint& footprint) {
    ReadList(reader, "ground", true, area.ground, ReadGroundPiece);
    ReadList(reader, "obstacles", false, area.obstacles, [&footprint](ContentReader& item) {
        AreaObstacle obstacle;
        obstacle.name = item.StringRequired("name");
        obstacle.position = ContentVectorReader::ReadRequired(item, "position");
        obstacle.size = ContentVectorReader::ReadRequired(item, "size", ContentLimit::AboveUpTo(0, 1000));
        obstacle.rotationY = item.Float("rotationY", 0.0f);
        footprint.Check(item, "position", obstacle.position);
        return obstacle;
    });
    ReadList(reader, "payables", false, area.payables,
             [&](ContentReader& item) { return AreaPayable::Read(item, area.file); });
    ReadList(reader, "spawners", false, area.spawners,
             [&](ContentReader& item) { return ReadSpawner(item, area, footprint); });
    ReadList(reader, "startPoints", false, area.startPoints, [&footprint](ContentReader& item) {
        AreaStartPoint point;
        point.name = item.StringRequired("name");
        point.position = ContentVectorReader::ReadRequired(item, "position");
        point.rotationY = item.Float("rotationY", 0.0f);
        footprint.Check(item, "position", point.position);
        return point;
    });
    ReadList(reader, "resourceNodes", false, area.resourceNodes,
             [&](ContentReader& item) { return ReadResourceNode(item, area, footprint); });
}

// Reads one area file; false when it has errors (they are appended to `errors`).
bool LoadArea(const std::string& file, const Footprint& footprint, AreaContent& area, std::vector<std::string>& errors) {
    engine::ContentResult loaded = engine::ContentLoader::LoadJson(file);
    if (!loaded.ok) {
        errors.push_back(loaded.error);
        return false;
    }
    if (!loaded.value.is_object()) {
        errors.push_back(file + ": expected an object");
        return false;
    }
    ContentReader reader(loaded.value, file);
    area.file = file;
    area.areaIndex = ReadVector2Int(reader, "areaIndex", ContentLimit::Between(-MaxAreaIndex, MaxAreaIndex));
    area.townId = reader.Int("townId", -1, ContentLimit::AtLeast(-1));
    ReadContents(reader, area, footprint);
    reader.RejectUnknownFields();
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    return reader.Ok();
}

// Checks that hold across files: one area per index, one owner per save key and per start point name.
void CheckAcrossAreas(WorldContent& world) {
    std::map<engine::Vector2Int, std::string> indexOwner;
    std::map<std::pair<std::string, int>, std::string> saveOwner;
    std::map<std::string, std::string> startOwner;
    std::vector<AreaContent> kept;
    for (AreaContent& area : world.areas) {
        auto [at, added] = indexOwner.emplace(area.areaIndex, area.file);
        if (!added) {
            world.errors.push_back(area.file + ": areaIndex: area " + HexagonGrid::IndexText(area.areaIndex) + " is already in " + at->second);
            continue;
        }
        bool ok = true;
        for (size_t i = 0; i < area.spawners.size(); ++i) {
            const SaveKey& key = area.spawners[i].save;
            if (!key.IsSet()) continue;
            auto [owner, fresh] = saveOwner.emplace(std::make_pair(key.set, key.id), area.spawners[i].source);
            if (!fresh) {
                world.errors.push_back(area.spawners[i].source + ".save: save key (\"" + key.set + "\", " +
                                       std::to_string(key.id) + ") is already used by " + owner->second);
                ok = false;
            }
        }
        for (const AreaPayable& payable : area.payables) {
            auto [owner, fresh] = saveOwner.emplace(std::make_pair(payable.save.set, payable.save.id), payable.source);
            if (!fresh) {
                world.errors.push_back(payable.source + ".save: save key (\"" + payable.save.set + "\", " +
                                       std::to_string(payable.save.id) + ") is already used by " + owner->second);
                ok = false;
            }
        }
        for (size_t i = 0; i < area.startPoints.size(); ++i) {
            const std::string where = area.file + ": startPoints[" + std::to_string(i) + "]";
            auto [owner, fresh] = startOwner.emplace(area.startPoints[i].name, where);
            if (!fresh) {
                world.errors.push_back(where + ".name: start point \"" + area.startPoints[i].name +
                                       "\" is already defined at " + owner->second);
                ok = false;
            }
        }
        if (ok) kept.push_back(std::move(area));
    }
    world.areas = std::move(kept);

    const WorldSettings& s = world.settings;
    for (const std::string* name : {&s.onBoardingStartPoint, &s.firstTownLeaderSpawnPoint}) {
        if (!name->empty() && startOwner.find(*name) == startOwner.end())
            world.errors.push_back("world.json: " +
                                   std::string(name == &s.onBoardingStartPoint ? "onBoardingStartPoint"
                                                                              : "firstTownLeaderSpawnPoint") +
                                   ": no area has a start point named \"" + *name + "\"");
    }
    if (indexOwner.find(s.beginningAfterTownArea) == indexOwner.end())
        world.errors.push_back("world.json: beginningAfterTownArea: no area " + HexagonGrid::IndexText(s.beginningAfterTownArea));
}

} // namespace

Zubaris::Utilities::RangeFloat WorldContent::EmptyRange() {
    return {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

WorldContent WorldContent::Load(const std::string& worldFile) {
    WorldContent world;
    engine::ContentResult loaded = engine::ContentLoader::LoadJson(worldFile);
    if (!loaded.ok || !loaded.value.is_object()) {
        world.errors.push_back(loaded.ok ? worldFile + ": expected an object" : loaded.error);
    } else {
        ContentReader reader(loaded.value, worldFile);
        WorldSettings& s = world.settings;
        s.hexRadius = reader.FloatRequired("hexRadius", ContentLimit::Between(0.1, 100));
        s.areaSize = ReadVector2Int(reader, "areaSize", ContentLimit::Between(1, 256));
        s.areaCheckInterval = reader.FloatRequired("areaCheckInterval", ContentLimit::Between(0, 10));
        s.loadPassBudgetMs = reader.Float("loadPassBudgetMs", s.loadPassBudgetMs, ContentLimit::Between(0.01, 16));
        s.onBoardAreasXRange = ReadRange(reader, "onBoardAreasXRange");
        s.onBoardAreasYRange = ReadRange(reader, "onBoardAreasYRange");
        s.beginningAfterTownArea =
            ReadVector2Int(reader, "beginningAfterTownArea", ContentLimit::Between(-MaxAreaIndex, MaxAreaIndex));
        s.onBoardingStartPoint = reader.StringRequired("onBoardingStartPoint");
        s.firstTownLeaderSpawnPoint = reader.StringRequired("firstTownLeaderSpawnPoint");
        s.navigation = ReadNavigation(reader.Child("navigation"), s.crowdDetail);
        s.areaFiles = reader.StringList("areas");
        if (reader.Has("areas") && s.areaFiles.empty()) reader.AddError("areas", "expected at least one area file");
        reader.RejectUnknownFields();
        world.errors = reader.Errors();
        world._hasWorld = reader.Ok();
    }
    if (world._hasWorld) {
        const WorldSettings& s = world.settings;
        Footprint footprint{HexagonGrid::HexWidthFor(s.hexRadius) * static_cast<float>(s.areaSize.x) * 0.5f,
                            HexagonGrid::HexHeightFor(s.hexRadius) * static_cast<float>(s.areaSize.y) * 0.5f};
        for (const std::string& file : world.settings.areaFiles) {
            AreaContent area;
            if (LoadArea(file, footprint, area, world.errors)) world.areas.push_back(std::move(area));
            else engine::ContentLoader::NoteProblem(file);
        }
        const std::size_t before = world.errors.size();
        CheckAcrossAreas(world);
        if (world.errors.size() > before) engine::ContentLoader::NoteProblem(worldFile);
    }
    if (!world._hasWorld) engine::ContentLoader::NoteProblem(worldFile);
    for (const std::string& error : world.errors) engine::Log::Error(error);
    return world;
}
