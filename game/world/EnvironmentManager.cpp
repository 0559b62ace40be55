/*
 * Follows the squad over a grid of areas and keeps the block of nine around it walkable and
 * loaded, along with areas the camera is about to see. A crossing found in Update leads through
 * SetUpNewAreas to a mesh rebuild, whose completion runs ManageAreaLoads; that pass compares the
 * new block with the last loaded one. Queued wake-ups and sleeps collect in _pendingAreas and are
 * worked off over later frames. Initialize must come first, and Update follows the squad only
 * after SetupNavigation. The searches at the end walk rings of areas around the squad.
 */
#include "world/EnvironmentManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "world/ResourceProvider.h"

namespace {

// Visits the ring `distance` areas away from origin in search order: the left column bottom to top,
// the right column bottom to top, then the bottom row and the top row without their corners.
template <class Visit>
void ForEachRingIndex(engine::Vector2Int origin, int distance, Visit visit) {
    if (distance <= 0) {
        visit(origin);
        return;
    }
    const int x = origin.x, y = origin.y, r = distance;
    // Both columns include their corners, so the rows below leave them out and no index is visited
    // twice. Distance 1 around (0, 0) gives (-1, -1), (-1, 0), (-1, 1), (1, -1), (1, 0), (1, 1),
    // (0, -1), (0, 1): eight indexes, or 8 * r in general.
    for (int row = y - r; row <= y + r; ++row) visit(engine::Vector2Int{x - r, row});
    for (int row = y - r; row <= y + r; ++row) visit(engine::Vector2Int{x + r, row});
    for (int column = x - r + 1; column <= x + r - 1; ++column) visit(engine::Vector2Int{column, y - r});
    for (int column = x - r + 1; column <= x + r - 1; ++column) visit(engine::Vector2Int{column, y + r});
}

} // namespace

// Slot 0 is the centre and the other slots are its eight neighbours. For (4, 2), slot 1 is (3, 3)
// and slot 8 is (5, 1). An area changes slot when the centre moves, so blocks are compared by
// membership and not slot by slot.
std::array<engine::Vector2Int, EnvironmentManager::LOADED_AREA_COUNT> EnvironmentManager::BlockIndexes(engine::Vector2Int c) {
    return {{{c.x, c.y},
             {c.x - 1, c.y + 1},
             {c.x - 1, c.y},
             {c.x - 1, c.y - 1},
             {c.x, c.y + 1},
             {c.x, c.y - 1},
             {c.x + 1, c.y + 1},
             {c.x + 1, c.y},
             {c.x + 1, c.y - 1}}};
}

std::vector<engine::Vector2Int> EnvironmentManager::RingIndexes(engine::Vector2Int origin, int distance) {
    std::vector<engine::Vector2Int> indexes;
    ForEachRingIndex(origin, distance, [&indexes](engine::Vector2Int index) { indexes.push_back(index); });
    return indexes;
}

void EnvironmentManager::Initialize() {
    if (initialized) {
        engine::Log::Warning("EnvironmentManager: Initialize called twice; the areas are already set up");
        return;
    }
    initialized = true;
    // A grid assigned beforehand wins, then one already on this object; only when both are missing
    // is a new one added. The builder below is chosen in the same way.
    if (!grid) grid = GetComponent<HexagonGrid>();
    if (!grid) grid = &GetGameObject().AddComponent<HexagonGrid>();
    if (!navMeshBuilder) navMeshBuilder = GetComponent<DynamicNavMeshBuilder>();
    if (!navMeshBuilder) navMeshBuilder = &GetGameObject().AddComponent<DynamicNavMeshBuilder>();

    _allEnvironmentAreas.reserve(spawnedAreas.size());
    for (const auto& handle : spawnedAreas) {
        EnvironmentArea* area = handle.Get();
        if (area == nullptr) continue;
        // emplace leaves an existing entry untouched, so the order of spawnedAreas decides which
        // of two areas keeps a shared index.
        auto [at, added] = _allEnvironmentAreas.emplace(area->areaIndex, handle);
        if (!added) {
            // Two areas under one index: the first placed keeps it, the second stays out of the world.
            EnvironmentArea* owner = at->second.Get();
            engine::Log::Error("EnvironmentManager: area " + HexagonGrid::IndexText(area->areaIndex) + " of \"" + area->Name() +
                               "\" is already taken by \"" + (owner != nullptr ? owner->Name() : std::string("?")) +
                               "\"; it is left out");
            continue;
        }
        area->Initialize();
    }
    grid->Initialize();
    navMeshBuilder->Initialize();
}

// Null has two causes: no area was registered under the index, or the registered one has since
// been destroyed.
EnvironmentArea* EnvironmentManager::GetArea(engine::Vector2Int areaIndex) const {
    auto it = _allEnvironmentAreas.find(areaIndex);
    return it == _allEnvironmentAreas.end() ? nullptr : it->second.Get();
}

engine::Vector3 EnvironmentManager::MidPoint() const {
    return midPointProvider ? midPointProvider() : engine::Vector3::Zero();
}

engine::Vector2Int EnvironmentManager::SquadAreaIndex() const {
    const engine::Vector2Int index = grid->WorldPosToAreaIndex(MidPoint());
    // Past the world's edge (or over a gap) the squad's tile maps to an area that does not exist. Centring the
    // block there would keep only the few areas around it and drop the rest (their packs vanish and come back
    // as the squad steps to and fro): the last existing area stays the squad's area instead.
    if (GetArea(index) == nullptr && GetArea(_currentAreaIndex) != nullptr) return _currentAreaIndex;
    // Reached when the area exists, or when the current one is missing as well and there is
    // nothing to hold on to. With the squad's area at (4, 2) and no area at (5, 2), a step to the
    // right still returns (4, 2), so Update sees no crossing.
    return index;
}

void EnvironmentManager::Update() {
    if (!initialized) return;
    bool crossed = false;
    // The ticker stands last in the condition, so it gathers time only once navigation is set up
    // and a position can be asked for.
    if (_navigationSetUp && midPointProvider && areaCheckTicker.Tick(engine::Time::DeltaTime())) {
        _previousAreaIndex = _currentAreaIndex;
        _currentAreaIndex = SquadAreaIndex();
        crossed = _currentAreaIndex != _previousAreaIndex;
        if (crossed) SetUpNewAreas(true);
        else if (preloadInView) UpdateViewAreas();
    }
    // The frames that start a rebuild or put its mesh in place have enough to do already.
    if (!crossed && _queuedFrame != engine::Time::FrameCount())
        RunPendingLoads(static_cast<double>(loadPassBudgetMs) * 1e-3);
}

void EnvironmentManager::UpdateCurrentIndexes() {
    _currentIndexes = BlockIndexes(_currentAreaIndex);
    for (size_t slot = 0; slot < _currentIndexes.size(); ++slot) {
        auto it = _allEnvironmentAreas.find(_currentIndexes[slot]);
        // Slots without an area are emptied explicitly; otherwise they would keep the area of the
        // previous block.
        _currentAreas[slot] = it == _allEnvironmentAreas.end() ? engine::Handle<EnvironmentArea>() : it->second;
    }
}

void EnvironmentManager::SetUpNewAreas(bool asyncNavMeshBuild) {
    UpdateCurrentIndexes();
    engine::Handle<EnvironmentManager> self(this);
    // The action holds a handle because an asynchronous build can outlast the manager. If the
    // squad crosses again before the mesh is ready, the builder drops this action and only the
    // newest one runs. Going from block A to B to C that way gives a single pass that compares A
    // with C, so no area is missed.
    navMeshBuilder->UpdatePieces(_currentAreas, asyncNavMeshBuild, [self, asyncNavMeshBuild] {
        if (EnvironmentManager* manager = self.Get()) manager->ManageAreaLoads(asyncNavMeshBuild);
    });
}

bool EnvironmentManager::IsInBlock(const AreaBlock& block, const EnvironmentArea* area) const {
    // Empty slots resolve to null as well, so without this test a null area would count as part of
    // any block with a gap.
    if (area == nullptr) return false;
    return std::any_of(block.begin(), block.end(), [area](const auto& slot) { return slot.Get() == area; });
}

void EnvironmentManager::ManageAreaLoads(bool queued) {
    // A pass at once comes after what earlier passes left, so that every area is told in order.
    if (!queued) CompletePendingLoads();
    // Twice the preload margin, the same limit at which UpdateViewAreas lets go. An area kept here
    // is therefore not dropped again by the call at the end of this pass.
    const std::vector<EnvironmentArea*> inView =
        preloadInView ? AreasInView(viewPreloadMargin * 2.0f) : std::vector<EnvironmentArea*>{};
    // Each slot answers two separate questions: has its old area left the block, and is its new
    // area a newcomer? Moving the centre from (4, 2) to (5, 2) lets go of the column x = 3, brings
    // in x = 6 and leaves the six areas between them alone.
    for (size_t slot = 0; slot < LOADED_AREA_COUNT; ++slot) {
        EnvironmentArea* previous = _previousAreas[slot].Get();
        // An area that leaves the block while still in view stays loaded for the camera.
        if (previous != nullptr && !IsInBlock(_currentAreas, previous) && !IsViewArea(previous) &&
            std::find(inView.begin(), inView.end(), previous) != inView.end())
            _viewAreas.emplace_back(previous);
        if (previous != nullptr && !IsInBlock(_currentAreas, previous) && !IsViewArea(previous)) {
            if (!queued) previous->UnloadArea(false);
            else {
                previous->QueueUnloadArea();
                QueueArea(*previous);
            }
        }
        EnvironmentArea* current = _currentAreas[slot].Get();
        // A newcomer may already be loaded for the view. Both load calls then change nothing, and
        // UpdateViewAreas takes it off the view list.
        if (current != nullptr && !IsInBlock(_previousAreas, current)) {
            if (!queued) current->LoadArea();
            else {
                current->QueueLoadArea();
                QueueArea(*current);
            }
        }
    }
    // Update compares this with the current frame and puts off the queued steps until a later one.
    if (queued) _queuedFrame = engine::Time::FrameCount();
    // From now on this block is the loaded one that the next pass compares against.
    _previousAreas = _currentAreas;
    // Has to follow the assignment above, because UpdateViewAreas takes _previousAreas for the
    // loaded block.
    if (preloadInView) UpdateViewAreas();
}

bool EnvironmentManager::IsViewArea(const EnvironmentArea* area) const {
    if (area == nullptr) return false;
    return std::any_of(_viewAreas.begin(), _viewAreas.end(), [area](const auto& handle) { return handle.Get() == area; });
}

// Finds where the four corners of the screen meet the ground at the given height, as (x, z)
// points. Without a main camera it returns false and leaves the corners unset, so callers must
// check the result.
bool EnvironmentManager::ViewGround(float groundHeight, std::array<engine::Vector2, 4>& corners) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    // Rays over the horizon are cut at this distance: nothing farther is loaded for the view.
    constexpr float FarthestView = 120.0f;
    const engine::Plane ground(engine::Vector3::Up(), engine::Vector3(0.0f, groundHeight, 0.0f));
    // The corners go round the screen in order. Meets relies on this, since it takes each pair of
    // neighbouring points for an edge of the quad.
    const engine::Vector2 viewport[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Ray ray = camera->ViewportPointToRay({viewport[i].x, viewport[i].y, 0.0f});
        float distance = 0.0f;
        // The limit is measured along the ray. A hit at 300 is replaced by the point at 120, which
        // still hangs above the ground; only its x and z are used.
        if (!ground.Raycast(ray, distance) || distance > FarthestView) distance = FarthestView;
        const engine::Vector3 point = ray.GetPoint(distance);
        corners[i] = {point.x, point.z};
    }
    return true;
}

bool EnvironmentManager::Meets(const std::array<engine::Vector2, 4>& view, engine::Vector2 min, engine::Vector2 max,
                               float margin) {
    // The margin widens the box on all sides: 0 to 10 with a margin of 2 becomes -2 to 12. A view
    // that starts at 12 still meets it, as touching is not separation, while one that starts at 13
    // does not.
    min = {min.x - margin, min.y - margin};
    max = {max.x + margin, max.y + margin};
    const engine::Vector2 box[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    // Separating axes of a box and a convex quad: the box's two and the quad's four edge normals.
    auto separated = [&](engine::Vector2 axis) {
        float viewLow = 1e30f, viewHigh = -1e30f, boxLow = 1e30f, boxHigh = -1e30f;
        for (engine::Vector2 p : view) {
            float d = p.x * axis.x + p.y * axis.y;
            viewLow = std::min(viewLow, d);
            viewHigh = std::max(viewHigh, d);
        }
        for (engine::Vector2 p : box) {
            float d = p.x * axis.x + p.y * axis.y;
            boxLow = std::min(boxLow, d);
            boxHigh = std::max(boxHigh, d);
        }
        return viewHigh < boxLow || boxHigh < viewLow;
    };
    if (separated({1, 0}) || separated({0, 1})) return false;
    for (size_t i = 0; i < view.size(); ++i) {
        // The modulo closes the quad from the last corner back to the first. Should two corners
        // coincide, the axis is zero and all projections are 0, so such an edge separates nothing.
        const engine::Vector2 edge = view[(i + 1) % view.size()] - view[i];
        if (separated({-edge.y, edge.x})) return false;
    }
    return true;
}

// Works in two steps: a rectangle around the view picks the candidate indexes, then Meets tests
// each existing area against the real quad. Areas come out by rising x, then rising y, and the
// list is empty when there is no camera.
std::vector<EnvironmentArea*> EnvironmentManager::AreasInView(float margin) const {
    std::vector<EnvironmentArea*> areas;
    std::array<engine::Vector2, 4> view;
    if (!ViewGround(MidPoint().y, view)) return areas;
    engine::Vector2 min = view[0], max = view[0];
    for (engine::Vector2 p : view) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const engine::Vector2 half = grid->AreaWorldSize() * 0.5f;
    // The range grows by half an area beyond the margin, so that an area whose centre lies outside
    // but whose edge reaches in is still a candidate. With a view from x = 30, a margin of 5 and a
    // half size of 20, the search starts at x = 5. Surplus candidates fail the exact test below.
    const engine::Vector2Int low = grid->WorldPosToAreaIndex({min.x - margin - half.x, 0.0f, min.y - margin - half.y});
    const engine::Vector2Int high = grid->WorldPosToAreaIndex({max.x + margin + half.x, 0.0f, max.y + margin + half.y});
    for (int x = low.x; x <= high.x; ++x)
        for (int y = low.y; y <= high.y; ++y) {
            EnvironmentArea* area = GetArea({x, y});
            if (area == nullptr) continue;
            const engine::Vector3 centre = grid->AreaIndexToWorldPos({x, y});
            if (Meets(view, {centre.x - half.x, centre.z - half.y}, {centre.x + half.x, centre.z + half.y}, margin))
                areas.push_back(area);
        }
    return areas;
}

void EnvironmentManager::UpdateViewAreas() {
    // Two margins keep an area at the edge of the view from loading and unloading in turn. With a
    // preload margin of 10, an area is loaded once it comes within 10 of the view and let go only
    // when it is farther than 20.
    const std::vector<EnvironmentArea*> wanted = AreasInView(viewPreloadMargin);
    const std::vector<EnvironmentArea*> kept = AreasInView(viewPreloadMargin * 2.0f);
    // Let go of areas the block has taken over (they stay loaded with it) and of those far out of view.
    std::erase_if(_viewAreas, [&](const engine::Handle<EnvironmentArea>& handle) {
        EnvironmentArea* area = handle.Get();
        // The test uses the block that was last loaded. _currentAreas can be ahead of it while an
        // asynchronous mesh build is running, and its newcomers are not loaded yet.
        if (area == nullptr || IsInBlock(_previousAreas, area)) return true;
        if (std::find(kept.begin(), kept.end(), area) != kept.end()) return false;
        area->QueueUnloadArea();
        QueueArea(*area);
        return true;
    });
    for (EnvironmentArea* area : wanted) {
        if (IsInBlock(_previousAreas, area) || IsViewArea(area)) continue;
        _viewAreas.emplace_back(area);
        area->QueueLoadArea();
        QueueArea(*area);
    }
}

void EnvironmentManager::QueueArea(EnvironmentArea& area) {
    // Queuing a load or unload may leave nothing to tell, as with a locked area or one without
    // contents. The direction is kept in the area itself, so an area that turns from load to
    // unload needs no second entry.
    if (area.PendingNotification() == EnvironmentArea::Pending::None) return;
    for (const auto& handle : _pendingAreas)
        if (handle.Get() == &area) return;
    _pendingAreas.emplace_back(&area);
}

EnvironmentArea* EnvironmentManager::NextPendingArea() {
    // Finished and destroyed areas are dropped first, which is why the handles below can be used
    // without a null check.
    std::erase_if(_pendingAreas, [](const auto& handle) {
        const EnvironmentArea* area = handle.Get();
        return area == nullptr || area->PendingNotification() == EnvironmentArea::Pending::None;
    });
    // Unloads first: their units go back to the pools before the loads take them out again.
    for (const auto& handle : _pendingAreas)
        if (handle.Get()->PendingNotification() == EnvironmentArea::Pending::Unload) return handle.Get();
    return _pendingAreas.empty() ? nullptr : _pendingAreas.front().Get();
}

void EnvironmentManager::RunPendingLoads(double budgetSeconds) {
    if (_pendingAreas.empty()) return;
    // A fixed number of steps replaces the clock, so the work done in a frame does not depend on
    // how fast the machine is.
    if (fixedLoadStepsPerFrame > 0) {
        for (int step = 0; step < fixedLoadStepsPerFrame; ++step) {
            EnvironmentArea* area = NextPendingArea();
            if (area == nullptr) break;
            area->RunPendingStep();
        }
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // The time is checked after a step, so at least one step runs even with a budget of zero. With
    // 2 ms and steps of 1.5 ms, two steps run and the pass ends at 3 ms. The area is chosen anew
    // for each step, so an unload queued by a step goes ahead of the remaining loads.
    while (EnvironmentArea* area = NextPendingArea()) {
        area->RunPendingStep();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) break;
    }
}

// Works off the whole queue in this call, whatever the time budget or the step count per frame.
void EnvironmentManager::CompletePendingLoads() {
    while (EnvironmentArea* area = NextPendingArea()) area->RunPendingStep();
}

void EnvironmentManager::SetupNavigation(engine::Vector3 startPosition) {
    if (!initialized) {
        engine::Log::Warning("EnvironmentManager: SetupNavigation before Initialize; initialising now");
        Initialize();
    }
    // The given position is used directly, without SquadAreaIndex, because there is no earlier
    // area to fall back on.
    _currentAreaIndex = grid->WorldPosToAreaIndex(startPosition);
    // Built synchronously, so the mesh build and the area loads have run by the time this returns.
    SetUpNewAreas(false);
    _navigationSetUp = true;
}

void EnvironmentManager::ForceSetUpNewAreas() {
    if (!initialized) return;
    _previousAreaIndex = _currentAreaIndex;
    _currentAreaIndex = SquadAreaIndex();
    // Within the same area nothing is rebuilt, and an asynchronous build already running for it is
    // left to finish.
    if (_currentAreaIndex == _previousAreaIndex) return;
    SetUpNewAreas(false);
}

void EnvironmentManager::BuildExtraArea(engine::Vector3 worldPos) {
    if (!initialized) return;
    BuildExtraArea(grid->WorldPosToAreaIndex(worldPos));
}

void EnvironmentManager::BuildExtraArea(engine::Vector2Int areaIndex) {
    if (!initialized) return;
    EnvironmentArea* area = GetArea(areaIndex);
    if (area == nullptr) return;
    NavMeshGroundArea* ground = area->navMeshGroundArea.Get();
    // The builder refuses a ground of the current block. Such an area must not be listed as extra,
    // since its loading belongs to the block.
    if (ground == nullptr || !navMeshBuilder->BuildExtraArea(*ground)) return;
    // Remembered for RemoveExtraArea. Several calls can gather several areas here although the
    // builder holds one extra mesh; they are all let go together.
    _builtExtraAreas.emplace_back(area);
    area->LoadArea();
}

void EnvironmentManager::RemoveExtraArea() {
    for (const auto& handle : _builtExtraAreas) {
        EnvironmentArea* area = handle.Get();
        // An extra area that the block has taken in meanwhile stays loaded with the block (or for the view).
        if (area != nullptr && !IsInBlock(_previousAreas, area) && !IsViewArea(area)) area->UnloadArea(false);
    }
    _builtExtraAreas.clear();
    if (DynamicNavMeshBuilder* builder = navMeshBuilder.Get()) builder->ClearExtraArea();
}

engine::Vector2Int EnvironmentManager::RingSearchOrigin() const {
    engine::Vector2Int origin = _currentAreaIndex;
    bool finished = onBoardingFinished && onBoardingFinished();
    // One matching coordinate is enough: with an x range of 0 to 3, the origin (2, 9) is replaced
    // whatever the y range says. Only the centre of the rings moves; StartRingSearch still
    // measures distances from the squad.
    if (finished && (onBoardAreasXRange.IsInRange(static_cast<float>(origin.x)) ||
                     onBoardAreasYRange.IsInRange(static_cast<float>(origin.y))))
        return beginningAfterTownArea;
    return origin;
}

EnvironmentManager::RingSearch EnvironmentManager::StartRingSearch() const {
    RingSearch search;
    search.origin = RingSearchOrigin();
    search.originArea = GetArea(search.origin);
    engine::Vector3 mid = MidPoint();
    search.point = {mid.x, mid.z};
    return search;
}

IAreaEnemyPack* EnvironmentManager::FindEnemyPackInNeighboursFromIndex(int neighbourOffset) {
    auto [origin, originArea, point] = StartRingSearch();
    // Only the distance-0 search needs the origin's own area: the rings around a gap or past the world's edge
    // still have areas to search.
    if (neighbourOffset <= 0) return originArea != nullptr ? originArea->FindNearestAnyEnemyPack(point) : nullptr;

    _ringPacks.clear();
    // Each area offers its nearest pack, so the closest of these is the nearest pack of the whole
    // ring.
    ForEachRingIndex(origin, neighbourOffset, [this, point](engine::Vector2Int index) {
        if (EnvironmentArea* area = GetArea(index))
            if (IAreaEnemyPack* pack = area->FindNearestAnyEnemyPack(point)) _ringPacks.push_back(pack);
    });
    // The stable sort keeps ring order between packs at equal distance, so the same one wins each
    // time.
    std::stable_sort(_ringPacks.begin(), _ringPacks.end(), [point](IAreaEnemyPack* a, IAreaEnemyPack* b) {
        return engine::Vector2::Distance(point, EnvironmentArea::GroundPositionOf(a)) <
               engine::Vector2::Distance(point, EnvironmentArea::GroundPositionOf(b));
    });
    for (IAreaEnemyPack* pack : _ringPacks)
        if (auto* component = dynamic_cast<engine::Component*>(pack)) engine::Log::Info(component->Name());
    return _ringPacks.empty() ? nullptr : _ringPacks.front();
}

IAreaResourceNode* EnvironmentManager::FindResourceNodeInNeighboursFromIndex(int neighbourOffset,
                                                                             CollectableType collectableType) {
    auto [origin, originArea, point] = StartRingSearch();
    if (neighbourOffset <= 0)
        return originArea != nullptr ? originArea->FindNearestResourceProvider(collectableType, point) : nullptr;

    IAreaResourceNode* found = nullptr;
    ForEachRingIndex(origin, neighbourOffset, [&](engine::Vector2Int index) {
        // The first area in ring order with a match decides, unlike the pack search, which
        // compares the whole ring. A node 40 away in the left column is returned even if one in
        // the top row is 5 away. The return only skips the remaining visits.
        if (found != nullptr) return;
        if (EnvironmentArea* area = GetArea(index)) found = area->FindNearestResourceProvider(collectableType, point);
    });
    return found;
}

ResourceProvider* EnvironmentManager::FindResourceProviderInNeighboursFromIndex(int neighbourOffset,
                                                                               CollectableType collectableType) {
    // Null means either that no node was found or that the node found is of another type.
    return dynamic_cast<ResourceProvider*>(FindResourceNodeInNeighboursFromIndex(neighbourOffset, collectableType));
}

std::optional<engine::Vector3> EnvironmentManager::FindStartPoint(const std::string& name) const {
    // Walks the placed areas and not the index map, so it works before Initialize too. The first
    // point with the name wins, and its local position is converted to world space.
    for (const auto& handle : spawnedAreas) {
        const EnvironmentArea* area = handle.Get();
        if (area == nullptr) continue;
        for (const AreaStartPoint& point : area->content.startPoints)
            if (point.name == name) return area->WorldPoint(point.position);
    }
    return std::nullopt;
}
