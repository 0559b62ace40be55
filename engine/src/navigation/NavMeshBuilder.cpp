#include "navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {
namespace {

// Recast's own log collected as text (logging itself is main-thread work).
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(false) { enableLog(true); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

// World-space triangles of all sources, with the Recast area of each.
unsigned char RecastArea(int area) {
    if (area == NavMeshBuildSource::WalkableArea) return RC_WALKABLE_AREA;
    if (area <= NavMeshBuildSource::NotWalkableArea || area >= RC_WALKABLE_AREA) return RC_NULL_AREA;
    return static_cast<unsigned char>(area);
}

// An upright box, filled as a solid column per cell (Recast itself rasterises only surfaces, which
// would leave walkable floor inside an obstacle).
struct SolidBox {
    float cx = 0, cz = 0;
    float ax = 1, az = 0;  // unit local x axis on the ground plane; local z is (-az, ax)
    float halfX = 0, halfZ = 0;
    float minY = 0, maxY = 0;
    unsigned char area = RC_NULL_AREA;
    float bounds[4]{};  // minx, minz, maxx, maxz
};

struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<float> triBounds;  // minx, minz, maxx, maxz per triangle
    std::vector<SolidBox> boxes;
};

bool UprightBox(const NavMeshBuildSource& s, SolidBox& out) {
    Vector3 ux = s.transform.MultiplyVector(Vector3::Right());
    Vector3 uy = s.transform.MultiplyVector(Vector3::Up());
    Vector3 uz = s.transform.MultiplyVector(Vector3::Forward());
    float ly = uy.Magnitude(), lx = ux.Magnitude(), lz = uz.Magnitude();
    if (ly < 1e-6f || lx < 1e-6f || lz < 1e-6f) return false;
    if (std::fabs(uy.x) > 1e-3f * ly || std::fabs(uy.z) > 1e-3f * ly || std::fabs(ux.y) > 1e-3f * lx ||
        std::fabs(uz.y) > 1e-3f * lz)
        return false;
    Vector3 c = s.transform.MultiplyPoint3x4(Vector3::Zero());
    out.cx = c.x;
    out.cz = c.z;
    out.ax = ux.x / lx;
    out.az = ux.z / lx;
    out.halfX = std::fabs(s.size.x) * 0.5f * lx;
    out.halfZ = std::fabs(s.size.z) * 0.5f * lz;
    float hy = std::fabs(s.size.y) * 0.5f * ly;
    out.minY = c.y - hy;
    out.maxY = c.y + hy;
    float ex = std::fabs(out.ax) * out.halfX + std::fabs(out.az) * out.halfZ;
    float ez = std::fabs(out.az) * out.halfX + std::fabs(out.ax) * out.halfZ;
    out.bounds[0] = c.x - ex;
    out.bounds[1] = c.z - ez;
    out.bounds[2] = c.x + ex;
    out.bounds[3] = c.z + ez;
    out.area = RecastArea(s.area);
    return true;
}

bool FillBox(rcContext& ctx, rcHeightfield& hf, const SolidBox& b, int flagMergeThr) {
    float top = hf.bmax[1] - hf.bmin[1];
    if (b.maxY < hf.bmin[1] || b.minY > hf.bmax[1]) return true;
    float lo = std::max(0.0f, b.minY - hf.bmin[1]), hi = std::min(top, b.maxY - hf.bmin[1]);
    // A face on the cell grid stays on it: rounding noise must not lift a floor by a whole cell.
    constexpr float GridSlack = 1e-3f;
    auto smin = static_cast<unsigned short>(
        std::clamp(static_cast<int>(std::floor(lo / hf.ch + GridSlack)), 0, RC_SPAN_MAX_HEIGHT));
    auto smax = static_cast<unsigned short>(std::clamp(static_cast<int>(std::ceil(hi / hf.ch - GridSlack)),
                                                       static_cast<int>(smin) + 1, RC_SPAN_MAX_HEIGHT));
    int x0 = std::max(0, static_cast<int>(std::floor((b.bounds[0] - hf.bmin[0]) / hf.cs)));
    int z0 = std::max(0, static_cast<int>(std::floor((b.bounds[1] - hf.bmin[2]) / hf.cs)));
    int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((b.bounds[2] - hf.bmin[0]) / hf.cs)));
    int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((b.bounds[3] - hf.bmin[2]) / hf.cs)));
    for (int z = z0; z <= z1; ++z) {
        float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs - b.cz;
        for (int x = x0; x <= x1; ++x) {
            float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs - b.cx;
            float u = px * b.ax + pz * b.az, v = -px * b.az + pz * b.ax;
            if (std::fabs(u) > b.halfX || std::fabs(v) > b.halfZ) continue;
            if (!rcAddSpan(&ctx, hf, x, z, smin, smax, b.area, flagMergeThr)) return false;
        }
    }
    return true;
}

void AddTriangle(Geometry& g, int a, int b, int c, unsigned char area, float cosSlope) {
    const float* va = &g.verts[static_cast<size_t>(a) * 3];
    const float* vb = &g.verts[static_cast<size_t>(b) * 3];
    const float* vc = &g.verts[static_cast<size_t>(c) * 3];
    float e0[3] = {vb[0] - va[0], vb[1] - va[1], vb[2] - va[2]};
    float e1[3] = {vc[0] - va[0], vc[1] - va[1], vc[2] - va[2]};
    float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
    float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len <= 0.0f) return;  // degenerate
    // Either winding counts: meshes come from more than one convention.
    if (area != RC_NULL_AREA && std::fabs(n[1]) / len <= cosSlope) area = RC_NULL_AREA;
    g.tris.insert(g.tris.end(), {a, b, c});
    g.areas.push_back(area);
    g.triBounds.insert(g.triBounds.end(), {std::min({va[0], vb[0], vc[0]}), std::min({va[2], vb[2], vc[2]}),
                                           std::max({va[0], vb[0], vc[0]}), std::max({va[2], vb[2], vc[2]})});
}

int AddVertex(Geometry& g, const Matrix4x4& m, Vector3 local) {
    Vector3 w = m.MultiplyPoint3x4(local);
    g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    return static_cast<int>(g.verts.size() / 3 - 1);
}

void Gather(const std::vector<NavMeshBuildSource>& sources, float cosSlope, Geometry& g) {
    // Walkable sources go first. Recast keeps the larger area id where a span's top meets one already
    // rasterised, so a walkable floor drawn after an obstacle standing on it would turn the
    // obstacle's top walkable; drawn before, the obstacle's solid top wins.
    std::vector<const NavMeshBuildSource*> ordered;
    ordered.reserve(sources.size());
    for (const NavMeshBuildSource& s : sources)
        if (RecastArea(s.area) != RC_NULL_AREA) ordered.push_back(&s);
    for (const NavMeshBuildSource& s : sources)
        if (RecastArea(s.area) == RC_NULL_AREA) ordered.push_back(&s);
    for (const NavMeshBuildSource* sp : ordered) {
        const NavMeshBuildSource& s = *sp;
        unsigned char area = RecastArea(s.area);
        if (s.shape == NavMeshBuildSource::Shape::Box) {
            SolidBox box;
            if (UprightBox(s, box)) {
                g.boxes.push_back(box);
                continue;
            }
            // A tilted box: its surfaces only.
            Vector3 h = s.size * 0.5f;
            int base = static_cast<int>(g.verts.size() / 3);
            for (int i = 0; i < 8; ++i)
                AddVertex(g, s.transform, {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            // Corners by bit: 1 = +x, 2 = +y, 4 = +z. Two triangles per face.
            static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
            for (const auto& f : faces) {
                AddTriangle(g, base + f[0], base + f[1], base + f[2], area, cosSlope);
                AddTriangle(g, base + f[0], base + f[2], base + f[3], area, cosSlope);
            }
            continue;
        }
        if (!s.mesh) continue;
        const auto& mesh = *s.mesh;
        int base = static_cast<int>(g.verts.size() / 3);
        for (const Vector3& v : mesh.vertices) AddVertex(g, s.transform, v);
        int nv = static_cast<int>(mesh.vertices.size());
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;  // checked when made
            AddTriangle(g, base + a, base + b, base + c, area, cosSlope);
        }
    }
}

struct TileConfig {
    rcConfig cfg{};
    float tileWorld = 0.0f;
};

TileConfig MakeConfig(const NavMeshBuildSettings& s, const Bounds& bounds) {
    TileConfig t;
    rcConfig& c = t.cfg;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.stepHeight / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.tileSize = s.tileSize;
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    // Sparse height samples are enough on the game's flat islands. (A spacing of 0, "edges only",
    // makes this Recast build run away allocating in its detail pass.)
    c.detailSampleDist = 6.0f * c.cs;
    c.detailSampleMaxError = c.ch;
    // The cells' heights count from y 0, so that a floor at a whole number of cells (flat ground at 0 above
    // all) gets its mesh exactly at its surface; counted from the sources' lowest point, the mesh would sit up
    // to a cell above the ground and every unit on it would float.
    c.bmin[1] = std::floor(bounds.Min().y / c.ch) * c.ch;
    c.bmax[1] = bounds.Max().y;
    t.tileWorld = s.TileWorldSize();
    return t;
}

void TileRange(const Bounds& b, float tw, int& x0, int& z0, int& x1, int& z1) {
    x0 = static_cast<int>(std::floor(b.Min().x / tw));
    z0 = static_cast<int>(std::floor(b.Min().z / tw));
    x1 = static_cast<int>(std::floor(b.Max().x / tw));
    z1 = static_cast<int>(std::floor(b.Max().z / tw));
}

// What one build thread keeps from tile to tile: its Recast context, its heightfield with the span
// pools it grew (a tile's spans come back to the free list instead of to the allocator) and the
// per-tile triangle lists.
struct TileWorkspace {
    BuildContext ctx;
    rcHeightfield* solid = nullptr;
    std::vector<int> tris;
    std::vector<unsigned char> areas;

    TileWorkspace() = default;
    TileWorkspace(const TileWorkspace&) = delete;
    TileWorkspace& operator=(const TileWorkspace&) = delete;
    ~TileWorkspace() { rcFreeHeightField(solid); }

    // An empty heightfield over the tile, as rcCreateHeightfield makes one.
    rcHeightfield* Heightfield(const rcConfig& cfg) {
        if (solid == nullptr) {
            solid = rcAllocHeightfield();
            if (solid == nullptr) return nullptr;
            if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
            return solid;
        }
        size_t cells = static_cast<size_t>(cfg.width) * static_cast<size_t>(cfg.height);
        if (solid->width != cfg.width || solid->height != cfg.height) {
            rcFree(solid->spans);
            solid->spans = static_cast<rcSpan**>(rcAlloc(sizeof(rcSpan*) * cells, RC_ALLOC_PERM));
            if (solid->spans == nullptr) return nullptr;
            solid->width = cfg.width;
            solid->height = cfg.height;
        }
        std::memset(solid->spans, 0, sizeof(rcSpan*) * cells);
        rcVcopy(solid->bmin, cfg.bmin);
        rcVcopy(solid->bmax, cfg.bmax);
        solid->cs = cfg.cs;
        solid->ch = cfg.ch;
        rcSpan* freelist = nullptr;
        for (rcSpanPool* pool = solid->pools; pool != nullptr; pool = pool->next) {
            for (int i = RC_SPANS_PER_POOL - 1; i >= 0; --i) {
                pool->items[i].next = freelist;
                freelist = &pool->items[i];
            }
        }
        solid->freelist = freelist;
        return solid;
    }
};

// Every span of the tile at one height: its polygons' corners all take that height.
bool LevelGround(const rcCompactHeightfield& chf) {
    if (chf.spanCount == 0) return true;
    const unsigned short y = chf.spans[0].y;
    for (int i = 1; i < chf.spanCount; ++i)
        if (chf.spans[i].y != y) return false;
    return true;
}

// One tile, as the usual Recast pipeline: rasterise, filter, partition, contour, polygonise.
bool BuildTile(TileWorkspace& ws, const Geometry& g, const std::vector<int>& triIndices,
               const std::vector<int>& boxIndices, const TileConfig& tc, int tx, int ty, int layer,
               const NavMeshBuildSettings& s, NavTile& out, int& polygons) {
    BuildContext& ctx = ws.ctx;
    rcConfig cfg = tc.cfg;
    float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = static_cast<float>(tx) * tc.tileWorld - border;
    cfg.bmin[2] = static_cast<float>(ty) * tc.tileWorld - border;
    cfg.bmax[0] = static_cast<float>(tx + 1) * tc.tileWorld + border;
    cfg.bmax[2] = static_cast<float>(ty + 1) * tc.tileWorld + border;

    std::vector<int>& tris = ws.tris;
    std::vector<unsigned char>& areas = ws.areas;
    tris.clear();
    areas.clear();
    for (int t : triIndices) {
        tris.insert(tris.end(), g.tris.begin() + t * 3, g.tris.begin() + t * 3 + 3);
        areas.push_back(g.areas[static_cast<size_t>(t)]);
    }

    struct Intermediates {
        rcHeightfield* solid = nullptr;  // the workspace's
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        rcPolyMeshDetail* dmesh = nullptr;
        ~Intermediates() {
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } m;

    m.solid = ws.Heightfield(cfg);
    if (m.solid == nullptr) return false;
    int nverts = static_cast<int>(g.verts.size() / 3);
    // Walkable geometry first, obstacles after (see Gather).
    for (bool walkable : {true, false}) {
        for (int b : boxIndices) {
            const SolidBox& box = g.boxes[static_cast<size_t>(b)];
            if ((box.area != RC_NULL_AREA) == walkable && !FillBox(ctx, *m.solid, box, cfg.walkableClimb)) return false;
        }
        if (!walkable || tris.empty()) continue;
        if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *m.solid, cfg.walkableClimb))
            return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.solid);

    m.chf = rcAllocCompactHeightfield();
    if (m.chf == nullptr || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid, *m.chf))
        return false;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf)) return false;
    // Monotone partitioning: a fraction of the watershed's cost, and clean enough for open ground.
    if (!rcBuildRegionsMonotone(&ctx, *m.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    m.cset = rcAllocContourSet();
    if (m.cset == nullptr || !rcBuildContours(&ctx, *m.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *m.cset))
        return false;
    if (m.cset->nconts == 0) return true;  // nothing walkable here
    m.pmesh = rcAllocPolyMesh();
    if (m.pmesh == nullptr || !rcBuildPolyMesh(&ctx, *m.cset, cfg.maxVertsPerPoly, *m.pmesh)) return false;
    if (m.pmesh->npolys == 0) return true;
    // On level ground every polygon lies flat at the ground's height, which is what Detour assumes
    // for a tile without a detail mesh: the detail pass (a good part of a tile's cost) would only
    // triangulate the polygons again.
    if (!LevelGround(*m.chf)) {
        m.dmesh = rcAllocPolyMeshDetail();
        if (m.dmesh == nullptr ||
            !rcBuildPolyMeshDetail(&ctx, *m.pmesh, *m.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *m.dmesh))
            return false;
    }
    if (m.pmesh->npolys > NavMeshBuilder::MaxPolysPerTile || m.pmesh->nverts >= 0xffff) {
        ctx.errors += "tile (" + std::to_string(tx) + ", " + std::to_string(ty) + ") has too many polygons";
        return false;
    }
    for (int i = 0; i < m.pmesh->npolys; ++i) m.pmesh->flags[i] = m.pmesh->areas[i] != RC_NULL_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = m.pmesh->verts;
    p.vertCount = m.pmesh->nverts;
    p.polys = m.pmesh->polys;
    p.polyAreas = m.pmesh->areas;
    p.polyFlags = m.pmesh->flags;
    p.polyCount = m.pmesh->npolys;
    p.nvp = m.pmesh->nvp;
    if (m.dmesh != nullptr) {
        p.detailMeshes = m.dmesh->meshes;
        p.detailVerts = m.dmesh->verts;
        p.detailVertsCount = m.dmesh->nverts;
        p.detailTris = m.dmesh->tris;
        p.detailTriCount = m.dmesh->ntris;
    }
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.stepHeight;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = layer;
    rcVcopy(p.bmin, m.pmesh->bmin);
    rcVcopy(p.bmax, m.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        ctx.errors += "Detour refused tile (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
        return false;
    }
    out.x = tx;
    out.y = ty;
    polygons += m.pmesh->npolys;
    return true;
}

} // namespace

NavTile& NavTile::operator=(NavTile&& o) noexcept {
    if (this == &o) return *this;
    if (data != nullptr) dtFree(data);
    x = o.x;
    y = o.y;
    data = o.data;
    size = o.size;
    o.data = nullptr;
    o.size = 0;
    return *this;
}

NavTile::~NavTile() {
    if (data != nullptr) dtFree(data);
}

unsigned char* NavTile::Release() {
    unsigned char* d = data;
    data = nullptr;
    return d;
}

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

std::string NavMeshBuildSettings::Validate() const {
    auto bad = [](float v) { return !std::isfinite(v); };
    if (bad(agentRadius) || !(agentRadius > 0.0f)) return "agentRadius must be above 0";
    if (bad(agentHeight) || !(agentHeight > 0.0f)) return "agentHeight must be above 0";
    if (bad(maxSlope) || maxSlope < 0.0f || maxSlope >= 90.0f) return "maxSlope must be within 0-89 degrees";
    if (bad(stepHeight) || stepHeight < 0.0f) return "stepHeight must not be negative";
    if (bad(cellSize) || !(cellSize > 0.0f)) return "cellSize must be above 0";
    if (bad(cellHeight) || !(cellHeight > 0.0f)) return "cellHeight must be above 0";
    if (tileSize < 16 || tileSize > 256) return "tileSize must be within 16-256 cells";
    return {};
}

std::string NavMeshBuilder::CheckBounds(const Bounds& bounds, const NavMeshBuildSettings& settings) {
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(lo[i]) || !std::isfinite(hi[i]) || hi[i] < lo[i]) return "the volume is not a valid box";
    int x0, z0, x1, z1;
    float tw = settings.TileWorldSize();
    if (std::fabs(lo.x) / tw > 1e6f || std::fabs(hi.x) / tw > 1e6f || std::fabs(lo.z) / tw > 1e6f ||
        std::fabs(hi.z) / tw > 1e6f)
        return "the volume is too large";
    TileRange(bounds, tw, x0, z0, x1, z1);
    int64_t count = static_cast<int64_t>(x1 - x0 + 1) * static_cast<int64_t>(z1 - z0 + 1);
    if (count > MaxTiles) return "the volume needs " + std::to_string(count) + " tiles, more than " + std::to_string(MaxTiles);
    return {};
}

NavMeshPtr NavMeshBuilder::MakeMesh(const NavMeshBuildSettings& settings) {
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = params.tileHeight = settings.TileWorldSize();
    params.maxTiles = MaxTiles;
    params.maxPolys = MaxPolysPerTile;
    NavMeshPtr mesh(dtAllocNavMesh());
    if (mesh && dtStatusFailed(mesh->init(&params))) mesh.reset();
    return mesh;
}

int NavMeshBuilder::ThreadsFor(int threads) {
    if (threads > 0) return std::min(threads, MaxThreads);
    // A few cores beside the main thread's; up to half of a large machine's.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(std::max(std::min(cores - 1, 4), cores / 2), 1, 6);
}

NavBuildResult NavMeshBuilder::Build(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                                     const NavMeshBuildSettings& settings, int layer, int threads,
                                     const std::atomic<uint64_t>* latest, uint64_t generation) {
    NavBuildResult result;
    result.error = settings.Validate();
    if (result.error.empty()) result.error = CheckBounds(bounds, settings);
    if (!result.error.empty()) return result;

    Geometry g;
    Gather(sources, std::cos(settings.maxSlope * 3.14159265f / 180.0f), g);
    TileConfig tc = MakeConfig(settings, bounds);
    int x0, z0, x1, z1;
    TileRange(bounds, tc.tileWorld, x0, z0, x1, z1);
    int cols = x1 - x0 + 1, rows = z1 - z0 + 1;

    // Each triangle and box goes to the tiles whose bordered area its footprint touches. A tile's
    // polygons come only from walkable ground within its own edges (its border is its neighbours'),
    // so a tile with none there is not built at all.
    int total = cols * rows;
    std::vector<std::vector<int>> buckets(static_cast<size_t>(total));
    std::vector<std::vector<int>> boxBuckets(static_cast<size_t>(total));
    std::vector<char> walkableInside(static_cast<size_t>(total), 0);
    float border = static_cast<float>(tc.cfg.borderSize) * tc.cfg.cs;
    auto spread = [&](const float* b, bool walkable, std::vector<std::vector<int>>& into, int index) {
        auto cover = [&](float margin, int& bx0, int& bz0, int& bx1, int& bz1) {
            bx0 = std::max(x0, static_cast<int>(std::floor((b[0] - margin) / tc.tileWorld)));
            bz0 = std::max(z0, static_cast<int>(std::floor((b[1] - margin) / tc.tileWorld)));
            bx1 = std::min(x1, static_cast<int>(std::floor((b[2] + margin) / tc.tileWorld)));
            bz1 = std::min(z1, static_cast<int>(std::floor((b[3] + margin) / tc.tileWorld)));
        };
        int bx0, bz0, bx1, bz1;
        cover(border, bx0, bz0, bx1, bz1);
        for (int z = bz0; z <= bz1; ++z)
            for (int x = bx0; x <= bx1; ++x) into[static_cast<size_t>((z - z0) * cols + (x - x0))].push_back(index);
        if (!walkable) return;
        // A cell's worth of margin: rasterising may touch the cell just past the footprint's edge.
        cover(tc.cfg.cs, bx0, bz0, bx1, bz1);
        for (int z = bz0; z <= bz1; ++z)
            for (int x = bx0; x <= bx1; ++x) walkableInside[static_cast<size_t>((z - z0) * cols + (x - x0))] = 1;
    };
    int triCount = static_cast<int>(g.areas.size());
    for (int t = 0; t < triCount; ++t)
        spread(&g.triBounds[static_cast<size_t>(t) * 4], g.areas[static_cast<size_t>(t)] != RC_NULL_AREA, buckets, t);
    for (size_t i = 0; i < g.boxes.size(); ++i)
        spread(g.boxes[i].bounds, g.boxes[i].area != RC_NULL_AREA, boxBuckets, static_cast<int>(i));

    // Tiles are independent: a few helper threads share them, each filling its own slots, and the
    // result keeps the grid order.
    std::vector<NavTile> slots(static_cast<size_t>(total));
    std::vector<int> polys(static_cast<size_t>(total), 0);
    std::vector<std::string> errors(static_cast<size_t>(total));
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        TileWorkspace ws;
        BuildContext& ctx = ws.ctx;
        for (int i = next.fetch_add(1); i < total && !stop.load(); i = next.fetch_add(1)) {
            if (latest != nullptr && latest->load(std::memory_order_relaxed) != generation) {
                stop = true;
                return;
            }
            if (!walkableInside[static_cast<size_t>(i)]) continue;
            int x = x0 + i % cols, z = z0 + i / cols;
            ctx.errors.clear();
            if (!BuildTile(ws, g, buckets[static_cast<size_t>(i)], boxBuckets[static_cast<size_t>(i)], tc, x, z, layer,
                           settings, slots[static_cast<size_t>(i)], polys[static_cast<size_t>(i)])) {
                errors[static_cast<size_t>(i)] = ctx.errors.empty() ? "Recast could not build a tile" : ctx.errors;
                stop = true;
            }
        }
    };
    int helpers = std::min(ThreadsFor(threads) - 1, total / 4);
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (latest != nullptr && latest->load(std::memory_order_relaxed) != generation) {
        result.cancelled = true;
        return result;
    }
    for (int i = 0; i < total; ++i) {
        if (!errors[static_cast<size_t>(i)].empty()) {
            result.error = errors[static_cast<size_t>(i)];
            result.tiles.clear();
            return result;
        }
        result.polygons += polys[static_cast<size_t>(i)];
        if (slots[static_cast<size_t>(i)].data != nullptr) result.tiles.push_back(std::move(slots[static_cast<size_t>(i)]));
    }
    return result;
}

} // namespace engine
