// Rebuilding the navigation mesh of the nine loaded areas, beside a direct Recast build of the same
// geometry, and moving a crowd of 100 agents.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavScenario.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// The same sources as plain world triangles, the way a Recast user would feed them.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

Soup ToSoup(const std::vector<NavMeshBuildSource>& sources) {
    Soup s;
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& src : sources) {
        int base = static_cast<int>(s.verts.size() / 3);
        Vector3 h = src.size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            Vector3 w = src.transform.MultiplyPoint3x4({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            s.verts.insert(s.verts.end(), {w.x, w.y, w.z});
        }
        unsigned char area = src.area == NavMeshBuildSource::WalkableArea ? RC_WALKABLE_AREA : RC_NULL_AREA;
        for (const auto& f : faces) {
            s.tris.insert(s.tris.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
            s.areas.insert(s.areas.end(), {area, area});
        }
    }
    return s;
}

// A textbook tiled Recast build with the same configuration as the engine's.
double DirectRecastBuild(const Soup& soup, const Bounds& bounds, const NavMeshBuildSettings& st) {
    auto start = Clock::now();
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 64;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = st.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    float tw = st.TileWorldSize();
    int x0 = static_cast<int>(std::floor(bounds.Min().x / tw)), x1 = static_cast<int>(std::floor(bounds.Max().x / tw));
    int z0 = static_cast<int>(std::floor(bounds.Min().z / tw)), z1 = static_cast<int>(std::floor(bounds.Max().z / tw));
    dtNavMeshParams np{};
    np.tileWidth = np.tileHeight = tw;
    np.maxTiles = 2048;
    np.maxPolys = 2048;
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(&np);
    int nt = static_cast<int>(soup.areas.size());
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (int tz = z0; tz <= z1; ++tz) {
        for (int tx = x0; tx <= x1; ++tx) {
            rcConfig c = cfg;
            c.bmin[0] = static_cast<float>(tx) * tw - border;
            c.bmin[1] = bounds.Min().y;
            c.bmin[2] = static_cast<float>(tz) * tw - border;
            c.bmax[0] = static_cast<float>(tx + 1) * tw + border;
            c.bmax[1] = bounds.Max().y;
            c.bmax[2] = static_cast<float>(tz + 1) * tw + border;
            tris.clear();
            areas.clear();
            for (int t = 0; t < nt; ++t) {
                float mnx = 1e30f, mnz = 1e30f, mxx = -1e30f, mxz = -1e30f;
                for (int k = 0; k < 3; ++k) {
                    const float* v = &soup.verts[static_cast<size_t>(soup.tris[static_cast<size_t>(t * 3 + k)]) * 3];
                    mnx = std::min(mnx, v[0]);
                    mxx = std::max(mxx, v[0]);
                    mnz = std::min(mnz, v[2]);
                    mxz = std::max(mxz, v[2]);
                }
                if (mxx < c.bmin[0] || mnx > c.bmax[0] || mxz < c.bmin[2] || mnz > c.bmax[2]) continue;
                tris.insert(tris.end(), soup.tris.begin() + t * 3, soup.tris.begin() + t * 3 + 3);
                areas.push_back(soup.areas[static_cast<size_t>(t)]);
            }
            if (areas.empty()) continue;
            rcHeightfield* hf = rcAllocHeightfield();
            rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch);
            rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3), tris.data(), areas.data(),
                                 static_cast<int>(areas.size()), *hf, c.walkableClimb);
            rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf);
            rcFreeHeightField(hf);
            rcErodeWalkableArea(&ctx, c.walkableRadius, *chf);
            rcBuildRegionsMonotone(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea);
            rcContourSet* cset = rcAllocContourSet();
            rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset);
            rcPolyMesh* pm = rcAllocPolyMesh();
            rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
            if (cset->nconts > 0 && rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pm) &&
                rcBuildPolyMeshDetail(&ctx, *pm, *chf, c.detailSampleDist, c.detailSampleMaxError, *dm) && pm->npolys > 0) {
                for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = pm->areas[i] != RC_NULL_AREA ? 1 : 0;
                dtNavMeshCreateParams p{};
                p.verts = pm->verts;
                p.vertCount = pm->nverts;
                p.polys = pm->polys;
                p.polyAreas = pm->areas;
                p.polyFlags = pm->flags;
                p.polyCount = pm->npolys;
                p.nvp = pm->nvp;
                p.detailMeshes = dm->meshes;
                p.detailVerts = dm->verts;
                p.detailVertsCount = dm->nverts;
                p.detailTris = dm->tris;
                p.detailTriCount = dm->ntris;
                p.walkableHeight = st.agentHeight;
                p.walkableRadius = st.agentRadius;
                p.walkableClimb = st.stepHeight;
                p.tileX = tx;
                p.tileY = tz;
                rcVcopy(p.bmin, pm->bmin);
                rcVcopy(p.bmax, pm->bmax);
                p.cs = c.cs;
                p.ch = c.ch;
                p.buildBvTree = true;
                unsigned char* data = nullptr;
                int size = 0;
                if (dtCreateNavMeshData(&p, &data, &size)) mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
            }
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pm);
            rcFreePolyMeshDetail(dm);
        }
    }
    dtFreeNavMesh(mesh);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Our asynchronous rebuild of the nine areas (timed on the worker and when applied on the main
// thread), and the direct Recast build of the same geometry, side by side.
void BM_NineAreaRebuild(benchmark::State& state) {
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    navscenario::Block block = navscenario::NineAreas(300);
    NavMeshBuildSettings settings;
    Soup soup = ToSoup(block.sources);
    double worker = 0, apply = 0, direct = 0;
    for (auto _ : state) {
        auto op = nav.BuildAsync(block.sources, block.bounds, settings);
        nav.CompletePendingBuilds();
        worker += op->BuildSeconds();
        apply += op->ApplySeconds();
        direct += DirectRecastBuild(soup, block.bounds, settings);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["worker_ms"] = worker / n * 1e3;
    state.counters["apply_ms"] = apply / n * 1e3;
    state.counters["direct_recast_ms"] = direct / n * 1e3;
    state.counters["ours_over_direct"] = worker / direct;
    state.counters["tiles"] = nav.TileCount();
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_NineAreaRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);

// Main-thread cost of putting a finished rebuild in place with 100 agents standing on the mesh.
void BM_ApplyRebuildWith100Agents(benchmark::State& state) {
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    navscenario::Block block = navscenario::NineAreas(300);
    NavMeshBuildSettings settings;
    nav.BuildSync(block.sources, block.bounds, settings);
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("agent");
        go.GetTransform().SetPosition({-60.0f + (i % 10) * 12.0f, 0, -60.0f + (i / 10) * 12.0f});
        go.AddComponent<NavMeshAgent>().SetDestination({60.0f - (i % 10) * 12.0f, 0, 60.0f - (i / 10) * 12.0f});
    }
    double apply = 0;
    for (auto _ : state) {
        auto op = nav.BuildAsync(block.sources, block.bounds, settings);
        nav.CompletePendingBuilds();
        apply += op->ApplySeconds();
    }
    state.counters["apply_ms"] = apply / static_cast<double>(state.iterations()) * 1e3;
    state.counters["agents_on_mesh"] = nav.AgentsOnMesh();
}
BENCHMARK(BM_ApplyRebuildWith100Agents)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of a crowd of 100 agents walking across the nine areas.
void BM_CrowdUpdate100Agents(benchmark::State& state) {
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    navscenario::Block block = navscenario::NineAreas(300);
    NavMeshBuildSettings settings;
    nav.BuildSync(block.sources, block.bounds, settings);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("agent");
        go.GetTransform().SetPosition({-60.0f + (i % 10) * 12.0f, 0, -60.0f + (i / 10) * 12.0f});
        agents.push_back(&go.AddComponent<NavMeshAgent>());
    }
    int frame = 0;
    auto retarget = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            float s = (frame / 600) % 2 == 0 ? 1.0f : -1.0f;
            agents[i]->SetDestination({s * (60.0f - (i % 10) * 12.0f), 0, s * (60.0f - (i / 10) * 12.0f)});
        }
    };
    retarget();
    runtime.StepFrames(5);
    for (auto _ : state) {
        nav.Update();
        if (++frame % 600 == 0) {
            state.PauseTiming();
            retarget();
            state.ResumeTiming();
        }
    }
    state.counters["moving"] = [&] {
        int n = 0;
        for (auto* a : agents) n += a->Velocity().Magnitude() > 0.1f ? 1 : 0;
        return n;
    }();
}
BENCHMARK(BM_CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond);

} // namespace
