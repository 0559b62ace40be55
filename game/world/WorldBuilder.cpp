#include "world/WorldBuilder.h"

#include "world/AreaView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonSerializer.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "foundation/GameReport.h"
#include "world/DynamicNavMeshBuilder.h"
#include "world/EnvironmentArea.h"
#include "world/EnvironmentManager.h"
#include "world/HexagonGrid.h"
#include "world/NavMeshEffector.h"
#include "world/NavMeshGroundArea.h"

namespace {

engine::GameObject& Child(const std::string& name, engine::Transform& parent) {
    return engine::GameObject::Create(name, &parent);
}

void AddBox(engine::GameObject& object, engine::Vector3 localPosition, float rotationY, engine::Vector3 size, int area) {
    object.GetTransform().SetLocalPositionAndRotation(localPosition, engine::Quaternion::Euler({0.0f, rotationY, 0.0f}));
    auto& effector = object.AddComponent<NavMeshEffector>();
    effector.buildSourceShape = engine::NavMeshBuildSource::Shape::Box;
    effector.size = size;
    effector.area = area;
}

} // namespace

EnvironmentArea& WorldBuilder::BuildArea(const AreaContent& content, const HexagonGrid& grid, engine::Transform* parent) {
    std::string name = "Area " + HexagonGrid::IndexText(content.areaIndex);
    engine::GameObject& root = engine::GameObject::Create(name, parent);
    root.GetTransform().SetPosition(grid.AreaIndexToWorldPos(content.areaIndex));
    auto& area = root.AddComponent<EnvironmentArea>();
    area.areaIndex = content.areaIndex;
    area.townId = content.townId;
    area.content = content;
    area.navMeshGroundArea = &root.AddComponent<NavMeshGroundArea>();

    engine::Transform& transform = root.GetTransform();
    engine::GameObject& groundRoot = Child("Ground", transform);
    area.groundRoot = &groundRoot;
    area.resourcesRoot = &Child("Resources", transform);
    area.enemySpawnersRoot = &Child("EnemySpawners", transform);
    engine::GameObject& propsRoot = Child("Props", transform);
    area.propsRoot = &propsRoot;
    area.buildingsRoot = &Child("Buildings", transform);

    engine::Vector2 footprint = grid.AreaWorldSize();
    for (size_t i = 0; i < content.ground.size(); ++i) {
        const AreaGroundPiece& piece = content.ground[i];
        engine::GameObject& object = Child("Ground " + std::to_string(i), groundRoot.GetTransform());
        if (piece.shape == AreaGroundPiece::Shape::Area) {
            // The whole footprint, its top at ground level.
            AddBox(object, {0.0f, -piece.thickness * 0.5f, 0.0f}, 0.0f, {footprint.x, piece.thickness, footprint.y},
                   engine::NavMeshBuildSource::WalkableArea);
        } else {
            AddBox(object, piece.position, piece.rotationY, piece.size, engine::NavMeshBuildSource::WalkableArea);
        }
    }
    for (const AreaObstacle& obstacle : content.obstacles) {
        engine::GameObject& object = Child(obstacle.name, propsRoot.GetTransform());
        AddBox(object, obstacle.position, obstacle.rotationY, obstacle.size, engine::NavMeshBuildSource::NotWalkableArea);
    }
    root.AddComponent<AreaView>().Build(content, grid);
    return area;
}

EnvironmentManager* WorldBuilder::Build(const WorldContent& content, engine::Transform* parent) {
    if (!content.HasWorld()) {
        engine::Log::Error("WorldBuilder: the world content could not be read; no world is built");
        return nullptr;
    }
    return Build(content.settings, content.areas, parent);
}

EnvironmentManager* WorldBuilder::Build(const WorldSettings& s, const std::vector<AreaContent>& areas,
                                        engine::Transform* parent) {
    engine::Runtime& runtime = engine::Runtime::Current();
    // Everything exists before the first component is created.
    runtime.BeginDeferredActivation();
    engine::GameObject& root = engine::GameObject::Create("Environment", parent);
    auto& grid = root.AddComponent<HexagonGrid>();
    grid.hexRadius = s.hexRadius;
    grid.areaSize = s.areaSize;
    grid.Initialize();
    auto& builder = root.AddComponent<DynamicNavMeshBuilder>();
    builder.settings = s.navigation;
    runtime.GetSystem<engine::NavigationSystem>().SetCrowdDetail(s.crowdDetail);
    auto& manager = root.AddComponent<EnvironmentManager>();
    manager.grid = &grid;
    manager.navMeshBuilder = &builder;
    manager.areaCheckTicker = Ticker(s.areaCheckInterval);
    manager.loadPassBudgetMs = s.loadPassBudgetMs;
    manager.onBoardAreasXRange = s.onBoardAreasXRange;
    manager.onBoardAreasYRange = s.onBoardAreasYRange;
    manager.beginningAfterTownArea = s.beginningAfterTownArea;
    manager.spawnedAreas.reserve(areas.size());
    for (const AreaContent& area : areas) manager.spawnedAreas.emplace_back(&BuildArea(area, grid, &root.GetTransform()));
    runtime.EndDeferredActivation();
    return &manager;
}

EnvironmentManager* WorldBuilder::BuildFromContent(const std::string& worldFile, engine::Transform* parent) {
    EnvironmentManager* manager = Build(WorldContent::Load(worldFile), parent);
    GameReport::Current().AddSection("world", [] { return Report(); });
    return manager;
}

engine::OrderedJson WorldBuilder::Report() {
    engine::OrderedJson report = engine::OrderedJson::object();
    EnvironmentManager* manager = EnvironmentManager::Instance();
    if (manager == nullptr) return report;
    auto pair = [](engine::Vector2Int index) { return engine::OrderedJson::array({index.x, index.y}); };
    report["squadArea"] = pair(manager->CurrentAreaIndex());
    engine::OrderedJson loaded = engine::OrderedJson::array();
    engine::OrderedJson inView = engine::OrderedJson::array();
    auto isViewArea = [manager](const EnvironmentArea* area) {
        for (const auto& handle : manager->ViewAreas())
            if (handle.Get() == area) return true;
        return false;
    };
    // The block's areas (with navigation) apart from those loaded only for the camera's view.
    for (const engine::Handle<EnvironmentArea>& slot : manager->spawnedAreas)
        if (const EnvironmentArea* area = slot.Get(); area != nullptr && area->isLoaded)
            (isViewArea(area) ? inView : loaded).push_back(pair(area->areaIndex));
    report["loadedAreas"] = std::move(loaded);
    report["viewAreas"] = std::move(inView);
    const DynamicNavMeshBuilder* builder = manager->navMeshBuilder.Get();
    report["navMeshBuilds"] = builder != nullptr ? builder->LiveBuildCount() : 0;
    return report;
}
