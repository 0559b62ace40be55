#pragma once
// A small world for the streaming, search and mesh tests: areas of 4x4 tiles of radius 1 (6 x 6.93 m)
// built by the real builder from content made in code, a scripted navigation whose asynchronous
// builds finish only when a test says so, call-recording contents and a movable mid point.
#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorldPrinters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "world/EnvironmentManager.h"
#include "world/NavMeshBackend.h"
#include "world/WorldBuilder.h"

namespace worldtest {

/// Builds do nothing; asynchronous completions wait in a list. It reports every completion when asked,
/// superseded ones included, as a careless navigation system would, so the builder's own guard is tested.
class ScriptedNavigation : public NavMeshBackend {
public:
    struct Build {
        std::vector<engine::NavMeshBuildSource> sources;
        engine::Bounds bounds;
        bool async = false;
        Completion completion;
    };
    std::vector<Build> builds;
    std::vector<Build> extraBuilds;
    int extraClears = 0;
    int extraLive = 0; ///< extra meshes present now
    int configured = 0;

    void Configure(const engine::NavMeshBuildSettings&) override { ++configured; }
    bool BuildLiveSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) override {
        builds.push_back({std::move(sources), bounds, false, nullptr});
        return true;
    }
    void BuildLiveAsync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds, Completion done) override {
        builds.push_back({std::move(sources), bounds, true, std::move(done)});
    }
    bool BuildExtraSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) override {
        extraBuilds.push_back({std::move(sources), bounds, false, nullptr});
        ++extraLive;
        return true;
    }
    void ClearExtra() override {
        ++extraClears;
        if (extraLive > 0) --extraLive;
    }
    /// Finishes the asynchronous build with this index in `builds`.
    void Finish(size_t index, bool built = true) {
        ASSERT_LT(index, builds.size());
        ASSERT_TRUE(builds[index].async);
        Completion done = std::move(builds[index].completion);
        builds[index].completion = nullptr;
        if (done) done(built);
    }
    size_t Last() const { return builds.size() - 1; }
};

/// One call to a content's area hooks.
struct AreaCall {
    engine::Vector2Int area;
    std::string what; ///< "init", "loaded", "unloaded"
    int content = 0;  ///< which of the area's recording contents
    bool operator==(const AreaCall&) const = default;
};

class RecordingLoadable : public engine::Component, public IAreaLoadable {
public:
    engine::Vector2Int area;
    int content = 0;
    std::vector<AreaCall>* log = nullptr;
    void LoadableInitialize() override { log->push_back({area, "init", content}); }
    void OnAreaLoaded() override { log->push_back({area, "loaded", content}); }
    void OnAreaUnloaded() override { log->push_back({area, "unloaded", content}); }
};

/// A content whose load takes `pieces` more steps after it begins; each step is logged as "piece".
class PiecewiseLoadable : public RecordingLoadable {
public:
    int pieces = 0;
    int left = 0;
    void BeginAreaLoad() override {
        OnAreaLoaded();
        left = pieces;
    }
    bool IsAreaLoadPending() const override { return left > 0; }
    void ContinueAreaLoad() override {
        --left;
        log->push_back({area, "piece", content});
    }
    void OnAreaUnloaded() override {
        left = 0;
        RecordingLoadable::OnAreaUnloaded();
    }
};

inline std::ostream& operator<<(std::ostream& out, const AreaCall& call) {
    return out << call.what << " (" << call.area.x << ", " << call.area.y << ") #" << call.content;
}

/// The debug log's lines of one level, in order, while it lives.
class LogLines {
public:
    explicit LogLines(engine::LogLevel level) {
        _token = engine::Log::AddSink([this, level](engine::LogLevel at, std::string_view text) {
            if (at == level) lines.emplace_back(text);
        });
    }
    ~LogLines() { engine::Log::RemoveSink(_token); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;

private:
    int _token = 0;
};

/// Settings of the test world: radius 1, areas of 4 x 4 tiles.
inline WorldSettings TestSettings() {
    WorldSettings settings;
    settings.hexRadius = 1.0f;
    settings.areaSize = {4, 4};
    settings.areaCheckInterval = 0.25f;
    settings.onBoardAreasXRange = WorldContent::EmptyRange();
    settings.onBoardAreasYRange = WorldContent::EmptyRange();
    return settings;
}

/// Areas with one whole-footprint ground piece over x and y in [minX, maxX] x [minY, maxY].
inline std::vector<AreaContent> GridAreas(int minX, int maxX, int minY, int maxY) {
    std::vector<AreaContent> areas;
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            AreaContent area;
            area.file = "test";
            area.areaIndex = {x, y};
            area.ground.push_back({});
            areas.push_back(area);
        }
    }
    return areas;
}

class WorldTestScene : public ::testing::Test {
protected:
    /// Builds the world (with `contents` recording loadables in each area) and initialises it.
    void BuildWorld(std::vector<AreaContent> areas, WorldSettings settings = TestSettings(), int contents = 1,
                    const std::function<void(EnvironmentArea&)>& addContents = nullptr) {
        manager = WorldBuilder::Build(settings, areas);
        ASSERT_NE(manager, nullptr);
        manager->navMeshBuilder->SetBackend(navigation);
        manager->midPointProvider = [this] { return midPoint; };
        for (const auto& handle : manager->spawnedAreas) {
            EnvironmentArea* area = handle.Get();
            for (int content = 0; content < contents; ++content) {
                auto& loadable = area->propsRoot->AddComponent<RecordingLoadable>();
                loadable.area = area->areaIndex;
                loadable.content = content;
                loadable.log = &calls;
            }
            if (addContents) addContents(*area);
        }
        manager->Initialize();
        calls.clear();
    }
    EnvironmentArea* Area(int x, int y) const { return manager->GetArea({x, y}); }
    engine::Vector3 AreaCentre(int x, int y) const { return manager->grid->AreaIndexToWorldPos({x, y}); }
    /// Runs frames until the area check has ticked at least once.
    void TickAreaCheck() { runtime.StepFrames(20, 1.0f / 60.0f); }
    /// Runs frames until the contents of the areas that joined or left the block have all been told.
    void RunLoadQueue() {
        for (int frame = 0; frame < 1000 && manager->IsLoadPassPending(); ++frame) runtime.Step(1.0f / 60.0f);
        ASSERT_FALSE(manager->IsLoadPassPending());
    }
    /// The indexes of every area now marked loaded, in ascending order.
    std::vector<engine::Vector2Int> LoadedAreas() const {
        std::vector<engine::Vector2Int> loaded;
        for (const auto& handle : manager->spawnedAreas)
            if (handle->isLoaded) loaded.push_back(handle->areaIndex);
        std::sort(loaded.begin(), loaded.end());
        return loaded;
    }
    static std::vector<engine::Vector2Int> Sorted(std::vector<engine::Vector2Int> indexes) {
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    }
    static std::vector<engine::Vector2Int> BlockOf(int x, int y) {
        auto block = EnvironmentManager::BlockIndexes({x, y});
        return Sorted({block.begin(), block.end()});
    }
    std::vector<AreaCall> CallsOf(const std::string& what) const {
        std::vector<AreaCall> out;
        for (const AreaCall& call : calls)
            if (call.what == what) out.push_back(call);
        return out;
    }

    engine::Runtime runtime;
    std::shared_ptr<ScriptedNavigation> navigation = std::make_shared<ScriptedNavigation>();
    EnvironmentManager* manager = nullptr;
    engine::Vector3 midPoint;
    std::vector<AreaCall> calls;
};

} // namespace worldtest
