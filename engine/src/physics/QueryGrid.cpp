#include "physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

#include "physics/ColliderRecord.h"

namespace engine {
namespace {

int Cell(float v) {
    float c = std::floor(v / QueryGrid::CellSize);
    return std::isfinite(c) ? static_cast<int>(std::clamp(c, -1.0e8f, 1.0e8f)) : 0;
}

struct Box {
    float lo[3];
    float hi[3];
};

template <class E>
bool Touch(const E& e, const Box& q) {
    return e.lo[0] <= q.hi[0] && e.hi[0] >= q.lo[0] && e.lo[1] <= q.hi[1] && e.hi[1] >= q.lo[1] && e.lo[2] <= q.hi[2] &&
           e.hi[2] >= q.lo[2];
}

template <class V>
void EraseRecord(V& v, const ColliderRecord* r) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].record == r) {
            v[i] = v.back();
            v.pop_back();
            return;
        }
}

} // namespace

QueryGrid::Range QueryGrid::RangeOf(const Bounds& b) {
    Vector3 lo = b.Min(), hi = b.Max();
    return {Cell(lo.x), Cell(lo.z), Cell(hi.x), Cell(hi.z)};
}

uint32_t QueryGrid::Bucket(int x, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return h & (kBuckets - 1);
}

QueryGrid::Entry QueryGrid::EntryOf(ColliderRecord& r) {
    Vector3 lo = r.geometry.aabb.Min(), hi = r.geometry.aabb.Max();
    return {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, r.gridX0, r.gridZ0, &r};
}

void QueryGrid::Add(ColliderRecord& r) {
    Range g = RangeOf(r.geometry.aabb);
    r.gridX0 = g.x0;
    r.gridZ0 = g.z0;
    r.gridX1 = g.x1;
    r.gridZ1 = g.z1;
    r.gridBox = r.geometry.aabb;
    r.gridBig = static_cast<int64_t>(g.x1 - g.x0 + 1) * (g.z1 - g.z0 + 1) > kBigCells;
    Entry e = EntryOf(r);
    if (r.gridBig) {
        _big.push_back(e);
        return;
    }
    int k = 0;
    for (int z = g.z0; z <= g.z1; ++z)
        for (int x = g.x0; x <= g.x1; ++x, ++k) {
            std::vector<Entry>& bucket = _buckets[Bucket(x, z)];
            if (k < ColliderRecord::GridHints) r.gridHint[k] = static_cast<uint32_t>(bucket.size());
            bucket.push_back(e);
        }
}

void QueryGrid::Drop(ColliderRecord& r) {
    if (r.gridBig) {
        EraseRecord(_big, &r);
        return;
    }
    for (int z = r.gridZ0; z <= r.gridZ1; ++z)
        for (int x = r.gridX0; x <= r.gridX1; ++x) EraseRecord(_buckets[Bucket(x, z)], &r);
}

void QueryGrid::Insert(ColliderRecord& r) { Add(r); }
void QueryGrid::Remove(ColliderRecord& r) { Drop(r); }

void QueryGrid::Update(ColliderRecord& r) {
    // An upright capsule turning on the spot keeps its bounds.
    if (Bounds::Identical(r.geometry.aabb, r.gridBox)) return;
    Range g = RangeOf(r.geometry.aabb);
    if (!(g == Range{r.gridX0, r.gridZ0, r.gridX1, r.gridZ1})) {
        Drop(r);
        Add(r);
        return;
    }
    // Same cells: refresh the bounds kept beside the pointer in each of them.
    r.gridBox = r.geometry.aabb;
    Entry fresh = EntryOf(r);
    // Each of the first cells goes straight to the entry where it last stood, so that a move reads no
    // other collider's entry.
    auto refresh = [&](std::vector<Entry>& v, int k) {
        if (k < ColliderRecord::GridHints && r.gridHint[k] < v.size() && v[r.gridHint[k]].record == &r) {
            v[r.gridHint[k]] = fresh;
            return;
        }
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].record == &r) {
                v[i] = fresh;
                if (k < ColliderRecord::GridHints) r.gridHint[k] = static_cast<uint32_t>(i);
                return;
            }
    };
    if (r.gridBig) {
        refresh(_big, ColliderRecord::GridHints);
        return;
    }
    int k = 0;
    for (int z = g.z0; z <= g.z1; ++z)
        for (int x = g.x0; x <= g.x1; ++x, ++k) refresh(_buckets[Bucket(x, z)], k);
}

void QueryGrid::Query(const Bounds& bounds, const std::vector<ColliderRecord*>& all, std::vector<ColliderRecord*>& out) {
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    Box q{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
    Range g = RangeOf(bounds);
    if (static_cast<int64_t>(g.x1 - g.x0 + 1) * (g.z1 - g.z0 + 1) > kScanCells) {
        for (ColliderRecord* r : all) {
            Entry e = EntryOf(*r);
            if (Touch(e, q)) out.push_back(r);
        }
        return;
    }
    for (const Entry& e : _big)
        if (Touch(e, q)) out.push_back(e.record);
    for (int z = g.z0; z <= g.z1; ++z)
        for (int x = g.x0; x <= g.x1; ++x) {
            // Two cells of the range may share a bucket: walk each bucket once.
            uint32_t b = Bucket(x, z);
            bool seen = false;
            for (int pz = g.z0; pz <= z && !seen; ++pz)
                for (int px = g.x0; px <= (pz == z ? x - 1 : g.x1) && !seen; ++px) seen = Bucket(px, pz) == b;
            if (seen) continue;
            for (const Entry& e : _buckets[b]) {
                // A collider spanning several cells is reported once: from the first cell of its
                // range that lies inside the query's range.
                int cx = std::max(e.x0, g.x0), cz = std::max(e.z0, g.z0);
                if (Bucket(cx, cz) != b || cx > g.x1 || cz > g.z1) continue;
                if (Touch(e, q)) out.push_back(e.record);
            }
        }
}

} // namespace engine
