// Rebuilding the navigation mesh of the nine loaded areas, beside a direct Recast build of the same
// geometry, and moving a crowd of 100 agents.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavScenario.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Wall time in seconds on a steady clock. It can be longer or shorter than ProcessCpuSeconds,
// which adds up what all the threads spent.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

using benchstats::ProcessCpuSeconds;

// The reference: a textbook tiled Recast build written against Recast and Detour directly, fed the
// same sources as ours and rasterising them the same way (triangles for meshes, solid columns of
// spans for upright boxes, so that an obstacle has no floor inside), with the same configuration,
// into a Detour mesh on the same tile grid. It shares no code with the engine's builder.
class DirectRecastBuild {
public:
    DirectRecastBuild(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds, const NavMeshBuildSettings& st)
        : _bounds(bounds), _settings(st) {
        // Has to run before any source is added: AddTriangles takes its slope limit from _cfg.
        // With the angle still zero the cosine would be 1, no triangle could exceed it, and all of
        // them would be marked unwalkable.
        Configure();
        // Walkable sources first, obstacles after, as the engine orders them.
        std::vector<const NavMeshBuildSource*> ordered;
        // Two passes over the list rather than a sort, so the sources keep their given order
        // within each group.
        for (const NavMeshBuildSource& src : sources)
            if (src.area == NavMeshBuildSource::WalkableArea) ordered.push_back(&src);
        for (const NavMeshBuildSource& src : sources)
            if (src.area != NavMeshBuildSource::WalkableArea) ordered.push_back(&src);
        for (const NavMeshBuildSource* sp : ordered) {
            const NavMeshBuildSource& src = *sp;
            // Only two areas survive here: whatever is not WalkableArea becomes an obstacle,
            // whatever its own area number.
            unsigned char area = src.area == NavMeshBuildSource::WalkableArea ? RC_WALKABLE_AREA : RC_NULL_AREA;
            if (src.shape == NavMeshBuildSource::Shape::Box) {
                Vector3 up = src.transform.MultiplyVector(Vector3::Up());
                // The box's up axis may have no sideways part, so a turn about the vertical passes
                // and a tilt does not. One degree of tilt at scale 1 gives about 0.017, far above
                // the limit, and the box goes in as triangles instead.
                if (std::fabs(up.x) < 1e-4f && std::fabs(up.z) < 1e-4f) {
                    AddColumnBox(src, area);
                    continue;
                }
            }
            AddTriangles(src, area);
        }
    }

    // Builds every tile on `threads` threads; returns the polygons made.
    int Run(int threads) {
        // The origin stays at zero, so tile (tx, tz) starts at tx and tz times _tileWorld, the
        // same grid Configure and BuildTile reckon with.
        dtNavMeshParams np{};
        np.tileWidth = np.tileHeight = _tileWorld;
        // 2048 tiles and 2048 polygons take 11 bits each of a polygon reference. With Detour's
        // 32-bit references that leaves 10 bits for the salt, the fewest that init accepts, so
        // neither number can be raised alone.
        np.maxTiles = 2048;
        np.maxPolys = 2048;
        dtNavMesh* mesh = dtAllocNavMesh();
        mesh->init(&np);
        // Both ends of the tile range count, hence the + 1: columns -2 to 1 make 4. With 4
        // columns, index 5 is the tile one column and one row in from (_x0, _z0).
        int cols = _x1 - _x0 + 1, total = cols * (_z1 - _z0 + 1);
        // One slot per tile, written by the single thread that drew that index, so the slots need
        // no lock. A null pointer left here means the tile produced no mesh data.
        std::vector<unsigned char*> data(static_cast<size_t>(total), nullptr);
        std::vector<int> sizes(static_cast<size_t>(total), 0), polys(static_cast<size_t>(total), 0);
        // The shared counter deals out tiles one at a time. A thread that gets empty tiles simply
        // comes back for more, so uneven tiles do not leave threads idle early.
        std::atomic<int> next{0};
        auto work = [&] {
            // Each thread has a context of its own, with logging and timers switched off so that
            // they cost nothing in the measurement.
            rcContext ctx(false);
            for (int i = next.fetch_add(1); i < total; i = next.fetch_add(1))
                polys[static_cast<size_t>(i)] = BuildTile(ctx, _x0 + i % cols, _z0 + i / cols, data[static_cast<size_t>(i)],
                                                          sizes[static_cast<size_t>(i)]);
        };
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works too. With threads = 1 none is started, and
        // the single-threaded figure carries no cost of starting or joining.
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
        // The slots may be read only after every thread has been joined.
        for (auto& t : pool) t.join();
        int count = 0;
        for (int i = 0; i < total; ++i) {
            if (data[static_cast<size_t>(i)] == nullptr) continue;
            // Adding tiles changes the shared mesh, so it is done here on one thread.
            // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it along with itself; it
            // must not be freed here as well.
            mesh->addTile(data[static_cast<size_t>(i)], sizes[static_cast<size_t>(i)], DT_TILE_FREE_DATA, 0, nullptr);
            count += polys[static_cast<size_t>(i)];
        }
        // Only the polygon count outlives the run. Making and freeing the mesh both fall within
        // the time directOnce measures.
        dtFreeNavMesh(mesh);
        return count;
    }

private:
    // An upright box as the column filler needs it: a centre, two unit axes in the ground plane
    // with the half size along each, a height range, and in lo and hi the world-aligned rectangle
    // around its footprint. Two-element arrays hold x, then z.
    struct ColumnBox {
        float centre[3], axisX[2], axisZ[2], half[2], minY, maxY, lo[2], hi[2];
        unsigned char area;
    };

    void Configure() {
        rcConfig& c = _cfg;
        c.cs = _settings.cellSize;
        c.ch = _settings.cellHeight;
        c.walkableSlopeAngle = _settings.maxSlope;
        // Height and radius round up and the climb rounds down, so whole cells never allow more
        // than the settings do. With cells of 0.2, a radius of 0.5 becomes 3 cells and a step of
        // 0.5 becomes 2.
        c.walkableHeight = static_cast<int>(std::ceil(_settings.agentHeight / c.ch));
        c.walkableClimb = static_cast<int>(std::floor(_settings.stepHeight / c.ch));
        c.walkableRadius = static_cast<int>(std::ceil(_settings.agentRadius / c.cs));
        // Twelve world units expressed in cells; cells of 0.25 would give 48.
        c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
        c.maxSimplificationError = 1.3f;
        // Region sizes are counted in cells: 64 is a patch of 8 by 8, 400 one of 20 by 20.
        c.minRegionArea = 64;
        c.mergeRegionArea = 400;
        c.maxVertsPerPoly = 6;
        c.tileSize = _settings.tileSize;
        // Every tile is voxelised with a margin of its neighbours' ground. Without it, erosion
        // would take the tile's own edge for the end of the floor and cut a gap along every seam.
        // A radius of 3 cells gives a margin of 6, so a tile of 64 cells is built on a grid of 76.
        c.borderSize = c.walkableRadius + 3;
        c.width = c.height = c.tileSize + c.borderSize * 2;
        c.detailSampleDist = 6.0f * c.cs;
        c.detailSampleMaxError = c.ch;
        // Only the height range is shared by all tiles. BuildTile fills in x and z on its own
        // copy.
        c.bmin[1] = _bounds.Min().y;
        c.bmax[1] = _bounds.Max().y;
        _tileWorld = _settings.TileWorldSize();
        // Floor and not a plain cast, which rounds towards zero: half a tile below the origin
        // belongs to tile -1, but a cast would say 0.
        _x0 = static_cast<int>(std::floor(_bounds.Min().x / _tileWorld));
        _x1 = static_cast<int>(std::floor(_bounds.Max().x / _tileWorld));
        _z0 = static_cast<int>(std::floor(_bounds.Min().z / _tileWorld));
        _z1 = static_cast<int>(std::floor(_bounds.Max().z / _tileWorld));
    }

    void AddColumnBox(const NavMeshBuildSource& src, unsigned char area) {
        ColumnBox b{};
        Vector3 c = src.transform.MultiplyPoint3x4(Vector3::Zero());
        // The transformed unit vectors carry both turn and scale. Their lengths are the scale, and
        // dividing by them leaves unit axes, so the scale in x and z must not be zero.
        Vector3 ax = src.transform.MultiplyVector(Vector3::Right()), az = src.transform.MultiplyVector(Vector3::Forward());
        float sx = ax.Magnitude(), sy = src.transform.MultiplyVector(Vector3::Up()).Magnitude(), sz = az.Magnitude();
        b.centre[0] = c.x;
        b.centre[1] = c.y;
        b.centre[2] = c.z;
        b.axisX[0] = ax.x / sx;
        b.axisX[1] = ax.z / sx;
        b.axisZ[0] = az.x / sz;
        b.axisZ[1] = az.z / sz;
        // The absolute value lets a negative size describe the same box as a positive one.
        b.half[0] = std::fabs(src.size.x) * 0.5f * sx;
        b.half[1] = std::fabs(src.size.z) * 0.5f * sz;
        b.minY = c.y - std::fabs(src.size.y) * 0.5f * sy;
        b.maxY = c.y + std::fabs(src.size.y) * 0.5f * sy;
        // Half the width of the turned footprint along world x, and below it along z: each axis
        // adds its share. Turned by 45 degrees with half sizes 2 and 1, that is 0.707 * 2 + 0.707
        // * 1, about 2.12.
        float ex = std::fabs(b.axisX[0]) * b.half[0] + std::fabs(b.axisZ[0]) * b.half[1];
        float ez = std::fabs(b.axisX[1]) * b.half[0] + std::fabs(b.axisZ[1]) * b.half[1];
        b.lo[0] = c.x - ex;
        b.lo[1] = c.z - ez;
        b.hi[0] = c.x + ex;
        b.hi[1] = c.z + ez;
        b.area = area;
        _boxes.push_back(b);
    }

    void AddTriangles(const NavMeshBuildSource& src, unsigned char area) {
        // Number of the first vertex this source will add, taken before any is added. The triangle
        // indices below are local to the source and are shifted by it.
        int base = static_cast<int>(_verts.size() / 3);
        auto vertex = [&](Vector3 local) {
            Vector3 w = src.transform.MultiplyPoint3x4(local);
            _verts.insert(_verts.end(), {w.x, w.y, w.z});
        };
        // The upward part of a unit normal is the cosine of the slope, so no angle has to be
        // worked out per triangle. A limit of 45 degrees gives 0.707, while level ground gives 1.
        float cosSlope = std::cos(_cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
        auto triangle = [&](int a, int b, int c) {
            // These point straight into _verts, which may move when it grows. All of a source's
            // vertices must therefore be in place before its first triangle is added.
            const float* v[3] = {&_verts[static_cast<size_t>(base + a) * 3], &_verts[static_cast<size_t>(base + b) * 3],
                                 &_verts[static_cast<size_t>(base + c) * 3]};
            float e0[3], e1[3], n[3];
            rcVsub(e0, v[1], v[0]);
            rcVsub(e1, v[2], v[0]);
            rcVcross(n, e0, e1);
            float len = std::sqrt(rcVdot(n, n));
            // A triangle without area has no normal to divide by. It is dropped before anything is
            // stored, so _tris and _areas stay in step, three indices to one area.
            if (len <= 0.0f) return;
            _tris.insert(_tris.end(), {base + a, base + b, base + c});
            // Too steep to walk on, whichever way it faces.
            _areas.push_back(std::fabs(n[1]) / len > cosSlope ? area : RC_NULL_AREA);
        };
        if (src.shape == NavMeshBuildSource::Shape::Mesh) {
            if (!src.mesh) return;
            for (const Vector3& v : src.mesh->vertices) vertex(v);
            // An incomplete triple at the end of the index list is ignored.
            for (size_t i = 0; i + 2 < src.mesh->indices.size(); i += 3)
                triangle(src.mesh->indices[i], src.mesh->indices[i + 1], src.mesh->indices[i + 2]);
        } else {
            Vector3 h = src.size * 0.5f;
            // The bits of the corner's number choose its signs: bit 0 for x, bit 1 for y, bit 2
            // for z. Corner 5 is thus at +x, -y, +z.
            for (int i = 0; i < 8; ++i) vertex({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            // Corners in order around each face: -x, +x, -y, +y, -z, +z. Going around the rim lets
            // both triangles of a face share the diagonal from its first corner to its third.
            static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
            for (const auto& f : faces) {
                triangle(f[0], f[1], f[2]);
                triangle(f[0], f[2], f[3]);
            }
        }
    }

    bool FillColumns(rcContext& ctx, rcHeightfield& hf, bool walkable) const {
        for (const ColumnBox& b : _boxes) {
            // Each call handles one kind of box, so BuildTile can put the triangles in between the
            // walkable boxes and the obstacles.
            if ((b.area != RC_NULL_AREA) != walkable) continue;
            if (b.hi[0] < hf.bmin[0] || b.lo[0] > hf.bmax[0] || b.hi[1] < hf.bmin[2] || b.lo[1] > hf.bmax[2]) continue;
            if (b.maxY < hf.bmin[1] || b.minY > hf.bmax[1]) continue;
            float top = hf.bmax[1] - hf.bmin[1];
            // The bottom rounds down and the top rounds up, so the span covers the whole box. With
            // cells 0.2 high, a box from 0.5 to 1.5 above the tile's floor fills 2 to 8.
            int smin = static_cast<int>(std::floor(std::max(0.0f, b.minY - hf.bmin[1]) / hf.ch));
            int smax = static_cast<int>(std::ceil(std::min(top, b.maxY - hf.bmin[1]) / hf.ch));
            smin = std::clamp(smin, 0, RC_SPAN_MAX_HEIGHT);
            // At least one cell thick: a flat slab lying exactly on a cell line rounds to 5 and 5,
            // and becomes 5 to 6.
            smax = std::clamp(smax, smin + 1, RC_SPAN_MAX_HEIGHT);
            // The footprint's rectangle cut to the tile's grid, margin included. For a turned box
            // it also takes in cells outside the box, which the test on each cell's centre sorts
            // out.
            int cx0 = std::max(0, static_cast<int>(std::floor((b.lo[0] - hf.bmin[0]) / hf.cs)));
            int cx1 = std::min(hf.width - 1, static_cast<int>(std::floor((b.hi[0] - hf.bmin[0]) / hf.cs)));
            int cz0 = std::max(0, static_cast<int>(std::floor((b.lo[1] - hf.bmin[2]) / hf.cs)));
            int cz1 = std::min(hf.height - 1, static_cast<int>(std::floor((b.hi[1] - hf.bmin[2]) / hf.cs)));
            for (int z = cz0; z <= cz1; ++z) {
                for (int x = cx0; x <= cx1; ++x) {
                    // The cell's centre, in the box's own axes.
                    float dx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs - b.centre[0];
                    float dz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs - b.centre[2];
                    // The dot product with a unit axis is the distance from the box's centre along
                    // that axis, so a turned box is tested like a straight one.
                    if (std::fabs(dx * b.axisX[0] + dz * b.axisX[1]) > b.half[0]) continue;
                    if (std::fabs(dx * b.axisZ[0] + dz * b.axisZ[1]) > b.half[1]) continue;
                    // Overlapping spans are merged. When their tops lie within walkableClimb of
                    // each other the merged span keeps the greater area number, which is the
                    // walkable one, so an obstacle no higher than a step above the ground it
                    // overlaps does not block it.
                    if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), b.area,
                                   _cfg.walkableClimb))
                        return false;
                }
            }
        }
        return true;
    }

    // Voxelises, filters and outlines one tile, and returns its polygon count. It is const and
    // writes only to the caller's slots, which lets Run's threads share one object. An empty tile
    // returns 0 and leaves outData null.
    int BuildTile(rcContext& ctx, int tx, int tz, unsigned char*& outData, int& outSize) const {
        rcConfig c = _cfg;
        float border = static_cast<float>(c.borderSize) * c.cs;
        // The tile's square widened by the margin: tile 2 of size 16 with a margin of 1.5 runs
        // from 30.5 to 49.5.
        c.bmin[0] = static_cast<float>(tx) * _tileWorld - border;
        c.bmin[2] = static_cast<float>(tz) * _tileWorld - border;
        c.bmax[0] = static_cast<float>(tx + 1) * _tileWorld + border;
        c.bmax[2] = static_cast<float>(tz + 1) * _tileWorld + border;
        // The triangles of this tile, walkable by slope.
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        for (size_t t = 0; t < _areas.size(); ++t) {
            const float* v[3];
            for (int k = 0; k < 3; ++k) v[k] = &_verts[static_cast<size_t>(_tris[t * 3 + static_cast<size_t>(k)]) * 3];
            float lox = std::min({v[0][0], v[1][0], v[2][0]}), hix = std::max({v[0][0], v[1][0], v[2][0]});
            float loz = std::min({v[0][2], v[1][2], v[2][2]}), hiz = std::max({v[0][2], v[1][2], v[2][2]});
            // A coarse test on the triangle's bounding rectangle. One that passes without touching
            // the tile does no harm, as the rasteriser clips to the grid.
            if (hix < c.bmin[0] || lox > c.bmax[0] || hiz < c.bmin[2] || loz > c.bmax[2]) continue;
            tris.insert(tris.end(), _tris.begin() + static_cast<long>(t * 3), _tris.begin() + static_cast<long>(t * 3 + 3));
            areas.push_back(_areas[t]);
        }
        // With neither a triangle nor a box in reach the tile is given up here, before anything is
        // allocated that would need freeing.
        bool any = !areas.empty();
        for (const ColumnBox& b : _boxes)
            any = any || !(b.hi[0] < c.bmin[0] || b.lo[0] > c.bmax[0] || b.hi[1] < c.bmin[2] || b.lo[1] > c.bmax[2]);
        if (!any) return 0;

        int polygons = 0;
        rcHeightfield* hf = rcAllocHeightfield();
        rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch);
        // Walkable ground first, then what stands on it: an obstacle's solid top wins where they meet.
        FillColumns(ctx, *hf, true);
        if (!areas.empty())
            rcRasterizeTriangles(&ctx, _verts.data(), static_cast<int>(_verts.size() / 3), tris.data(), areas.data(),
                                 static_cast<int>(areas.size()), *hf, c.walkableClimb);
        FillColumns(ctx, *hf, false);
        // This filter can make spans walkable again, while the two after it only take that away.
        // Run later, it could undo their work.
        rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf);
        // The compact form holds what the remaining steps need, so the larger grid is released
        // early.
        rcFreeHeightField(hf);
        // Shrinks the floor by the agent's radius, so that an agent's centre may stand anywhere on
        // the finished mesh. It has to precede the regions, which are cut from what is left.
        rcErodeWalkableArea(&ctx, c.walkableRadius, *chf);
        // The monotone split needs no distance field, so none is built first; a watershed split
        // would need one.
        rcBuildRegionsMonotone(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea);
        rcContourSet* cset = rcAllocContourSet();
        rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset);
        rcPolyMesh* pm = rcAllocPolyMesh();
        rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
        // The order of the conditions matters: polygons are made only from existing contours, and
        // the detail mesh only from finished polygons. If any step yields nothing, the tile counts
        // as empty and the frees below still run.
        if (cset->nconts > 0 && rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pm) &&
            rcBuildPolyMeshDetail(&ctx, *pm, *chf, c.detailSampleDist, c.detailSampleMaxError, *dm) && pm->npolys > 0) {
            // Recast leaves the flags at zero, and Detour's default query filter passes only
            // polygons with at least one flag set.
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
            // World units here, from the settings, not the cell counts in _cfg.
            p.walkableHeight = _settings.agentHeight;
            p.walkableRadius = _settings.agentRadius;
            p.walkableClimb = _settings.stepHeight;
            p.tileX = tx;
            p.tileY = tz;
            // These bounds no longer include the margin, which rcBuildContours takes off, so the
            // edges of neighbouring tiles meet.
            rcVcopy(p.bmin, pm->bmin);
            rcVcopy(p.bmax, pm->bmax);
            p.cs = c.cs;
            p.ch = c.ch;
            p.buildBvTree = true;
            // Detour allocates the buffer, and it passes through Run's slot to the mesh. If this
            // fails the tile reports 0 polygons.
            if (dtCreateNavMeshData(&p, &outData, &outSize)) polygons = pm->npolys;
        }
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pm);
        rcFreePolyMeshDetail(dm);
        return polygons;
    }

    Bounds _bounds;
    NavMeshBuildSettings _settings;
    rcConfig _cfg{};
    float _tileWorld = 0.0f;
    int _x0 = 0, _x1 = 0, _z0 = 0, _z1 = 0;
    // Flat arrays: three floats to a vertex, three indices to a triangle, one area to a triangle.
    // They and _boxes are filled by the constructor and only read afterwards, so the threads of
    // Run need no lock.
    std::vector<float> _verts;
    std::vector<int> _tris;
    std::vector<unsigned char> _areas;
    std::vector<ColumnBox> _boxes;
};

// Sums of seconds over all iterations, divided by their number only when reported.
struct Timing {
    double wall = 0.0;
    double cpu = 0.0;
};

// Our asynchronous rebuild of the nine areas (on the worker, and when applied on the main thread),
// and the direct Recast build of the same geometry, side by side in each iteration: both on one
// thread, and both on the threads our builds use by default. CPU time counts every thread.
void BM_NineAreaRebuild(benchmark::State& state) {
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    navscenario::Block block = navscenario::NineAreas(300);
    NavMeshBuildSettings settings;
    // Made once, outside the loop: transforming and sorting the sources is not part of the direct
    // build's time.
    DirectRecastBuild direct(block.sources, block.bounds, settings);
    // Read before the loop changes the setting, so the direct build can be given the same number
    // of threads.
    const int threads = nav.BuildThreads();
    Timing ours, oursSingle, directSingle, directThreaded;
    double apply = 0.0, applyLongest = 0.0;
    int directPolygons = 0;
    auto oursOnce = [&](int useThreads, Timing& into) {
        nav.SetBuildThreads(useThreads);
        double cpu = ProcessCpuSeconds();
        auto op = nav.BuildAsync(block.sources, block.bounds, settings);
        nav.CompletePendingBuilds();
        // The process's CPU time covers the build on all its threads and the apply. Taking off the
        // apply leaves the build, which is what BuildSeconds gives as wall time.
        into.cpu += ProcessCpuSeconds() - cpu - op->ApplySeconds();
        into.wall += op->BuildSeconds();
        return op;
    };
    auto directOnce = [&](int useThreads, Timing& into) {
        double cpu = ProcessCpuSeconds();
        auto start = Clock::now();
        directPolygons = direct.Run(useThreads);
        into.wall += Since(start);
        into.cpu += ProcessCpuSeconds() - cpu;
    };
    for (auto _ : state) {
        auto op = oursOnce(0, ours);
        // Apply times are taken from the threaded run only; the single-threaded run below leaves
        // them alone.
        apply += op->ApplySeconds();
        applyLongest = std::max(applyLongest, op->ApplySeconds());
        directOnce(threads, directThreaded);
        oursOnce(1, oursSingle);
        directOnce(1, directSingle);
    }
    nav.SetBuildThreads(0);
    // Turns sums of seconds into mean milliseconds: 0.5 s over 20 iterations is reported as 25.
    // The longest apply is a single value and is not divided.
    double n = static_cast<double>(state.iterations());
    state.counters["threads"] = threads;
    state.counters["worker_ms"] = ours.wall / n * 1e3;
    state.counters["worker_cpu_ms"] = ours.cpu / n * 1e3;
    state.counters["apply_ms"] = apply / n * 1e3;
    state.counters["apply_max_ms"] = applyLongest * 1e3;
    state.counters["direct_threaded_ms"] = directThreaded.wall / n * 1e3;
    // Both sums cover the same iterations, so the count cancels out. Below 1 means our build was
    // the faster.
    state.counters["ours_over_direct_threaded"] = ours.wall / directThreaded.wall;
    state.counters["single_ms"] = oursSingle.wall / n * 1e3;
    state.counters["single_cpu_ms"] = oursSingle.cpu / n * 1e3;
    state.counters["direct_single_ms"] = directSingle.wall / n * 1e3;
    state.counters["direct_single_cpu_ms"] = directSingle.cpu / n * 1e3;
    state.counters["ours_over_direct_single"] = oursSingle.wall / directSingle.wall;
    state.counters["ours_over_direct_single_cpu"] = oursSingle.cpu / directSingle.cpu;
    state.counters["tiles"] = nav.TileCount();
    state.counters["polygons"] = nav.PolygonCount();
    state.counters["direct_polygons"] = directPolygons;
}
BENCHMARK(BM_NineAreaRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);

// Main-thread cost of putting a finished rebuild in place with 100 agents walking on the mesh.
void BM_ApplyRebuildWith100Agents(benchmark::State& state) {
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    navscenario::Block block = navscenario::NineAreas(300);
    NavMeshBuildSettings settings;
    nav.BuildSync(block.sources, block.bounds, settings);
    // A ten by ten grid, 12 apart, from -60 to 48, each agent bound for the point mirrored through
    // the origin: the first goes from (-60, -60) to (60, 60), the last from (48, 48) to (-48,
    // -48). All their ways cross in the middle.
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("agent");
        go.GetTransform().SetPosition({-60.0f + (i % 10) * 12.0f, 0, -60.0f + (i / 10) * 12.0f});
        go.AddComponent<NavMeshAgent>().SetDestination({60.0f - (i % 10) * 12.0f, 0, 60.0f - (i / 10) * 12.0f});
    }
    runtime.StepFrames(5);
    double apply = 0, longest = 0, nextFrame = 0;
    for (auto _ : state) {
        auto op = nav.BuildAsync(block.sources, block.bounds, settings);
        // The apply time is read from op right after this, so the build has to be completed here.
        // The benchmark's own time therefore includes waiting for the build; apply_ms is the
        // figure for the main thread.
        nav.CompletePendingBuilds();
        apply += op->ApplySeconds();
        longest = std::max(longest, op->ApplySeconds());
        state.PauseTiming();
        // The crowd's next frame, which looks for the paths asked for again.
        auto start = Clock::now();
        runtime.Step(1.0f / 60.0f);
        nextFrame += Since(start);
        // Two more untimed frames before the next rebuild starts.
        runtime.StepFrames(2);
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["apply_ms"] = apply / n * 1e3;
    state.counters["apply_max_ms"] = longest * 1e3;
    state.counters["next_frame_ms"] = nextFrame / n * 1e3;
    state.counters["agents_on_mesh"] = nav.AgentsOnMesh();
}
BENCHMARK(BM_ApplyRebuildWith100Agents)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame of a crowd of 100 agents walking across the nine areas, with the crowd's tiers of detail given.
void WalkHundredAgents(benchmark::State& state, const CrowdDetailSettings& detail) {
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    nav.SetCrowdDetail(detail);
    // The agents keep within some tens of units of the origin, so this focus is more than 900 away
    // from each of them.
    nav.SetDetailFocus({0, 0, 1000});  // with tiers, every agent is far out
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
            // The direction flips every 600 frames. With s at -1 the target works out as the
            // agent's own starting point, so the crowd walks there and back for as long as the
            // benchmark runs.
            float s = (frame / 600) % 2 == 0 ? 1.0f : -1.0f;
            agents[i]->SetDestination({s * (60.0f - (i % 10) * 12.0f), 0, s * (60.0f - (i / 10) * 12.0f)});
        }
    };
    retarget();
    runtime.StepFrames(5);
    for (auto _ : state) {
        // Only the navigation system is updated, not the whole runtime, so nothing else enters the
        // time.
        nav.Update();
        if (++frame % 600 == 0) {
            state.PauseTiming();
            retarget();
            state.ResumeTiming();
        }
    }
    // Counts the agents still moving after the last frame, as a check that the figure is for a
    // walking crowd.
    state.counters["moving"] = [&] {
        int n = 0;
        for (auto* a : agents) n += a->Velocity().Magnitude() > 0.1f ? 1 : 0;
        return n;
    }();
}

void BM_CrowdUpdate100Agents(benchmark::State& state) { WalkHundredAgents(state, {}); }
BENCHMARK(BM_CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond);

// The same crowd all in a far tier like the world's (no avoidance, a visibility check in eight frames),
// moved by the crowd every frame (argument 1) or every other frame by two frames' time (argument 2).
void BM_CrowdUpdate100AgentsFarOut(benchmark::State& state) {
    CrowdDetailSettings detail;
    // The second tier begins at 24, and the focus set in WalkHundredAgents is far beyond that, so
    // every agent falls into it.
    detail.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {24.0f, CrowdAvoidance::None, 8, static_cast<int>(state.range(0))}};
    WalkHundredAgents(state, detail);
}
BENCHMARK(BM_CrowdUpdate100AgentsFarOut)->ArgName("stepInterval")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The walk's crowd: 150 agents, most of them standing in packs of eight with nowhere to go, and a
// score walking back and forth through the block between them.
struct PacksAndWalkers {
    // 16 packs of 8 are 128 standing agents; the 22 walkers bring them to 150.
    static constexpr int Packs = 16, PackSize = 8, Walkers = 22;
    // Declared before nav, which refers to a system inside it: members are initialised in this
    // order and destroyed in reverse.
    Runtime runtime;
    NavigationSystem& nav = runtime.GetSystem<NavigationSystem>();
    navscenario::Block block = navscenario::NineAreas(300);
    NavMeshBuildSettings settings;
    std::vector<NavMeshAgent*> idle, walking;

    // On the nine areas' mesh, the walkers on their way.
    PacksAndWalkers() {
        nav.BuildSync(block.sources, block.bounds, settings);
        for (int p = 0; p < Packs; ++p) {
            // The packs stand four by four, 36 apart, from -55 to 53; pack 5 has its centre at
            // (-19, -19).
            Vector3 centre{-55.0f + (p % 4) * 36.0f, 0.0f, -55.0f + (p / 4) * 36.0f};
            for (int i = 0; i < PackSize; ++i) {
                auto& go = GameObject::Create("idle");
                // An eighth of a turn in radians, which spaces the eight evenly on a circle of
                // radius 2, about 1.5 from one to the next.
                float angle = static_cast<float>(i) * 0.785f;
                go.GetTransform().SetPosition(centre + Vector3{std::cos(angle) * 2.0f, 0.0f, std::sin(angle) * 2.0f});
                idle.push_back(&go.AddComponent<NavMeshAgent>());
            }
        }
        for (int i = 0; i < Walkers; ++i) {
            auto& go = GameObject::Create("walker");
            go.GetTransform().SetPosition({-70.0f + static_cast<float>(i) * 6.0f, 0.0f, -70.0f});
            walking.push_back(&go.AddComponent<NavMeshAgent>());
        }
        Send(0);
        runtime.StepFrames(5);
    }
    // Even legs lead to z = 70, odd ones back to the starting line at z = -70, each walker keeping
    // its own x. The idle agents are never given a destination.
    void Send(int leg) {
        float s = leg % 2 == 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i < walking.size(); ++i)
            walking[i]->SetDestination({-70.0f + static_cast<float>(i) * 6.0f, 0.0f, s * 70.0f});
    }
};

// Memory enough to push everything a frame touched out of the caches, as the time between paced frames
// does on a phone (and on this machine): read through it between frames, outside the timing.
void EvictCaches() {
    // Static, so it is allocated and filled on the first call only. The loop reads one word in
    // eight, that is one for every 64 bytes, enough to pull in each cache line of that size.
    static std::vector<uint64_t> big(64u << 17, 1);  // 64 MB
    uint64_t sum = 0;
    for (size_t i = 0; i < big.size(); i += 8) sum += big[i];
    // Without a use of the sum the compiler could drop the whole loop.
    benchmark::DoNotOptimize(sum);
}

// One frame of that crowd, its idle agents resting while nobody comes near (argument restIdle) or all
// stepped, back to back or with the caches emptied before each frame (argument cold).
void BM_CrowdUpdate150MostlyIdle(benchmark::State& state) {
    PacksAndWalkers crowd;
    NavigationSystem& nav = crowd.nav;
    nav.SetIdleAgentsRest(state.range(0) != 0);
    const bool cold = state.range(1) != 0;
    int frame = 0, resting = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictCaches();
            state.ResumeTiming();
        }
        nav.Update();
        // Summed over the frames and divided at the end, so the counter is the mean number resting
        // per frame.
        resting += nav.IdleAgentsResting();
        // The walkers turn round every 1200 frames. The constructor sent them on leg 0, so the
        // first turn here is leg 1, the way back.
        if (++frame % 1200 == 0) {
            state.PauseTiming();
            crowd.Send(frame / 1200);
            state.ResumeTiming();
        }
    }
    int moving = 0;
    for (auto* a : crowd.walking) moving += a->Velocity().Magnitude() > 0.1f ? 1 : 0;
    state.counters["moving"] = moving;
    state.counters["agents"] = nav.AgentCount();
    state.counters["resting"] = frame > 0 ? static_cast<double>(resting) / frame : 0.0;
}
BENCHMARK(BM_CrowdUpdate150MostlyIdle)
    ->ArgNames({"restIdle", "cold"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);
// The cold runs have a fixed number of frames. Emptying the caches is outside the timing, so a
// count chosen from the timed work alone would make the run last far longer than its figure
// suggests.
BENCHMARK(BM_CrowdUpdate150MostlyIdle)
    ->ArgNames({"restIdle", "cold"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

// The frame that puts a finished rebuild in place under that crowd, and the frame after it, each
// beside an ordinary frame of the same crowd (each a whole runtime.Step).
void BM_ApplyRebuildWith150MostlyIdle(benchmark::State& state) {
    PacksAndWalkers crowd;
    NavigationSystem& nav = crowd.nav;
    Runtime& runtime = crowd.runtime;
    double ordinary = 0, apply = 0, applyLongest = 0, next = 0, nextLongest = 0;
    int leg = 0;
    for (auto _ : state) {
        // Only this call is timed by the benchmark itself. The frames are run with its timer
        // paused and measured by the clock, so the counters hold the result.
        auto op = nav.BuildAsync(crowd.block.sources, crowd.block.bounds, crowd.settings);
        {
            state.PauseTiming();
            // Frames run while the worker builds; the first one after it is done applies, as in the game.
            for (;;) {
                // Sleeps outside the measured step, leaving the worker time to build between
                // frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                auto start = Clock::now();
                runtime.Step(1.0f / 60.0f);
                double t = Since(start);
                // Asked after the step, so the first frame that finds the build done is the one
                // counted as applying it. Times of the frames before it are thrown away.
                if (op->IsDone()) {
                    apply += t;
                    applyLongest = std::max(applyLongest, t);
                    break;
                }
            }
            auto start = Clock::now();
            runtime.Step(1.0f / 60.0f);
            double t = Since(start);
            next += t;
            nextLongest = std::max(nextLongest, t);
            // Three frames go by unmeasured, so that the ordinary frame timed next is clear of the
            // rebuild's after-effects.
            runtime.StepFrames(3);
            start = Clock::now();
            runtime.Step(1.0f / 60.0f);
            ordinary += Since(start);
            if (state.iterations() % 10 == 9) crowd.Send(++leg);
            state.ResumeTiming();
        }
    }
    // Each iteration adds exactly one applying, one following and one ordinary frame, so all three
    // sums share this divisor.
    double n = static_cast<double>(state.iterations());
    state.counters["ordinary_frame_ms"] = ordinary / n * 1e3;
    state.counters["apply_frame_ms"] = apply / n * 1e3;
    state.counters["apply_frame_max_ms"] = applyLongest * 1e3;
    state.counters["next_frame_ms"] = next / n * 1e3;
    state.counters["next_frame_max_ms"] = nextLongest * 1e3;
    state.counters["agents_on_mesh"] = nav.AgentsOnMesh();
}
BENCHMARK(BM_ApplyRebuildWith150MostlyIdle)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
