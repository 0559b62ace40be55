#pragma once
// The owner of the world areas: registers them, keeps the 3x3 block around the squad loaded (with its
// navigation mesh), loads one extra area for camera pans and answers ring searches for the nearest
// enemy pack and resource node around the squad.
//
// The camera sees farther ahead than the block reaches (the top of a tall screen's picture is some
// 30-40 m ahead of the squad). With preloadInView, the areas on the ground in the main camera's view, and
// a margin around it, are loaded too (their contents only: they get navigation once the block takes
// them in), so that no pack or node appears out of nothing at the top of the picture.
//
// What it needs from systems that are not part of the world is handed in as hooks: the party mid point
// (the movement manager's) and whether the first-run sequence is finished.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"
#include "foundation/Singleton.h"
#include "foundation/Ticker.h"
#include "foundation/utilities/RangeFloat.h"
#include "world/DynamicNavMeshBuilder.h"
#include "world/EnvironmentArea.h"
#include "world/HexagonGrid.h"

class ResourceProvider;

class EnvironmentManager : public Singleton<EnvironmentManager> {
public:
    static constexpr int LOADED_AREA_COUNT = 9;
    using AreaBlock = DynamicNavMeshBuilder::AreaBlock;

    /// The party mid point (set by the party's owner). Without it the squad's area is not checked and
    /// searches measure from the origin.
    std::function<engine::Vector3()> midPointProvider;
    /// Whether the first-run sequence is finished (set by its owner); unset reads as not finished.
    std::function<bool()> onBoardingFinished;

    engine::Handle<DynamicNavMeshBuilder> navMeshBuilder;
    engine::Handle<HexagonGrid> grid;
    /// Every placed area.
    std::vector<engine::Handle<EnvironmentArea>> spawnedAreas;
    /// How often the squad's area is checked (scaled time).
    Ticker areaCheckTicker{0.25f};
    /// Area x and area y values of the first-run region (either one is enough).
    Zubaris::Utilities::RangeFloat onBoardAreasXRange;
    Zubaris::Utilities::RangeFloat onBoardAreasYRange;
    /// Origin of ring searches made from the first-run region once that sequence is finished.
    engine::Vector2Int beginningAfterTownArea;
    /// [Units: ms] How long a frame may spend telling the contents of areas that joined or left the block
    /// while walking (at least one content a frame is told, so that a crossing always finishes).
    float loadPassBudgetMs = 0.05f;
    /// Runs that must repeat exactly (headless) tell this many contents a frame instead of filling the time
    /// budget, which depends on the machine's speed; 0 keeps the budget.
    int fixedLoadStepsPerFrame = 0;

    /// Load the areas in the main camera's view beyond the block (see the head of this file).
    bool preloadInView = false;
    /// [Units: m] [Limit: >= 0] how far around the camera's ground view areas are loaded; they are let go
    /// only once twice this far out, so that an area at the edge does not load and unload by turns.
    float viewPreloadMargin = 8.0f;
    /// Areas loaded for the camera only (outside the block), in the order they were taken in.
    const std::vector<engine::Handle<EnvironmentArea>>& ViewAreas() const { return _viewAreas; }
    /// The ground (x, z) the main camera sees at that height: where its four corner rays meet the ground
    /// (cut at a far distance over the horizon), in the order bottom left, bottom right, top right, top
    /// left; false without a camera.
    static bool ViewGround(float groundHeight, std::array<engine::Vector2, 4>& corners);
    /// Whether the rectangle from `min` to `max`, widened by `margin`, meets the convex ground view.
    static bool Meets(const std::array<engine::Vector2, 4>& view, engine::Vector2 min, engine::Vector2 max, float margin);

    /// At start-up: registers and initialises every area (all unloaded), then the grid and the builder.
    virtual void Initialize();
    bool IsInitialized() const { return initialized; }
    /// Set by Initialize (read it; the manager alone writes it).
    bool initialized = false;
    /// Loads the block around the start position with a synchronous build (done when this returns).
    void SetupNavigation(engine::Vector3 startPosition);
    /// After a teleport moved the mid point: rebuilds and reloads at once when the area changed.
    void ForceSetUpNewAreas();
    /// Loads the area at a position (or index) for a camera pan, with its own navigation.
    void BuildExtraArea(engine::Vector3 worldPos);
    void BuildExtraArea(engine::Vector2Int areaIndex);
    void RemoveExtraArea();
    /// Contents of areas that joined or left the block still to be told (unloads first).
    bool IsLoadPassPending() const { return !_pendingAreas.empty(); }
    /// Tells every pending content now.
    void CompletePendingLoads();

    /// The nearest pack with enemies on the ring `neighbourOffset` areas away (0: the squad's area).
    IAreaEnemyPack* FindEnemyPackInNeighboursFromIndex(int neighbourOffset);
    /// A living node of the type on the ring: the first ring area that has one answers with its nearest.
    IAreaResourceNode* FindResourceNodeInNeighboursFromIndex(int neighbourOffset, CollectableType collectableType);
    /// The same search for callers that want the node component itself.
    virtual ResourceProvider* FindResourceProviderInNeighboursFromIndex(int neighbourOffset,
                                                                      CollectableType collectableType);

    const std::unordered_map<engine::Vector2Int, engine::Handle<EnvironmentArea>>& AllEnvironmentAreas() const {
        return _allEnvironmentAreas;
    }
    /// The area with this index, or null.
    EnvironmentArea* GetArea(engine::Vector2Int areaIndex) const;
    engine::Vector2Int CurrentAreaIndex() const { return _currentAreaIndex; }
    const std::array<engine::Vector2Int, LOADED_AREA_COUNT>& CurrentIndexes() const { return _currentIndexes; }
    /// The block whose mesh is built or being built, in slot order (empty where no area has the index).
    const AreaBlock& CurrentAreas() const { return _currentAreas; }
    const std::vector<engine::Handle<EnvironmentArea>>& BuiltExtraAreas() const { return _builtExtraAreas; }

    /// World position of a start point of any area's content, by name.
    std::optional<engine::Vector3> FindStartPoint(const std::string& name) const;

    /// The nine indexes of the block around an area, in slot order.
    static std::array<engine::Vector2Int, LOADED_AREA_COUNT> BlockIndexes(engine::Vector2Int center);
    /// The indexes of the ring `distance` areas away, in search order (the origin alone for distance <= 0).
    static std::vector<engine::Vector2Int> RingIndexes(engine::Vector2Int origin, int distance);

protected:
    void Update() override;

private:
    void UpdateCurrentIndexes();
    void SetUpNewAreas(bool asyncNavMeshBuild);
    // Synchronous passes tell the contents at once; the others queue it for RunPendingLoads.
    void ManageAreaLoads(bool queued);
    void QueueArea(EnvironmentArea& area);
    void RunPendingLoads(double budgetSeconds);
    EnvironmentArea* NextPendingArea();
    engine::Vector3 MidPoint() const;
    engine::Vector2Int RingSearchOrigin() const;
    /// The area of the squad's mid point, or the current one while the mid point is over no area.
    engine::Vector2Int SquadAreaIndex() const;
    // Where a ring search starts: its origin area (null when there is none) and the measuring point.
    struct RingSearch {
        engine::Vector2Int origin;
        EnvironmentArea* originArea = nullptr;
        engine::Vector2 point;
    };
    RingSearch StartRingSearch() const;
    bool IsInBlock(const AreaBlock& block, const EnvironmentArea* area) const;
    bool IsViewArea(const EnvironmentArea* area) const;
    /// Loads the areas that came into view and lets go of those far out of it (queued, as walking does).
    void UpdateViewAreas();
    /// The areas under the ground rectangle of the view widened by `margin`.
    std::vector<EnvironmentArea*> AreasInView(float margin) const;

    engine::Vector2Int _previousAreaIndex;
    engine::Vector2Int _currentAreaIndex;
    std::array<engine::Vector2Int, LOADED_AREA_COUNT> _currentIndexes{};
    // _previousAreas is the block whose load pass last ran, so that a block computed while an older build
    // was running (and never loaded) cannot leave areas loaded or unloaded by mistake.
    AreaBlock _previousAreas;
    AreaBlock _currentAreas;
    std::unordered_map<engine::Vector2Int, engine::Handle<EnvironmentArea>> _allEnvironmentAreas;
    std::vector<engine::Handle<EnvironmentArea>> _builtExtraAreas;
    std::vector<engine::Handle<EnvironmentArea>> _viewAreas;
    std::vector<IAreaEnemyPack*> _ringPacks; // reused by the pack search
    bool _navigationSetUp = false;
    std::vector<engine::Handle<EnvironmentArea>> _pendingAreas;  // with contents still to be told
    int64_t _queuedFrame = -1;  // the frame the last queued pass ran in
};
