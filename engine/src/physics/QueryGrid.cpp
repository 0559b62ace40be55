/*
 * Finds the colliders whose axis-aligned boxes touch a query box, using a hashed grid over x and
 * z; y counts only in the final box test. Each collider gets a slot number that indexes both its
 * copied bounds and its record pointer. The number is listed in the bucket of each cell the box
 * covers, or in _big when it covers too many. Insert, Update and Remove maintain those lists from
 * the slot's copied bounds, so a moved collider is still found at its old place until Update runs.
 */
#include "physics/QueryGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/ColliderRecord.h"

namespace engine {
namespace {

int Cell(float v) {
    // Truncating and stepping down off whole numbers is floor() without the library call (a few per
    // moved collider); the range keeps every float exact as an int.
    float q = v / QueryGrid::CellSize;
    if (q > -1.0e7f && q < 1.0e7f) {
        int i = static_cast<int>(q);
        // For example, -1.5 truncates to -1, which is above it, so the cell is -2; -2.0 stays -2.
        return static_cast<float>(i) > q ? i - 1 : i;
    }
    // Huge values are clamped because casting an out-of-range float to int is undefined; NaN and
    // infinities go to cell 0.
    float c = std::floor(q);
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

// Removes the first match by moving the last element into its place, so the order of the list is
// not kept.
void EraseSlot(std::vector<uint32_t>& v, uint32_t slot) {
    auto it = std::find(v.begin(), v.end(), slot);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
}

bool SameBits(const float (&kept)[3], Vector3 v) {
    return Vector3::Identical(Vector3(kept[0], kept[1], kept[2]), v);
}

} // namespace

QueryGrid::Range QueryGrid::RangeOf(Vector3 lo, Vector3 hi) { return {Cell(lo.x), Cell(lo.z), Cell(hi.x), Cell(hi.z)}; }

QueryGrid::Range QueryGrid::RangeOf(const Slot& s) {
    return RangeOf(Vector3(s.lo[0], s.lo[1], s.lo[2]), Vector3(s.hi[0], s.hi[1], s.hi[2]));
}

uint32_t QueryGrid::Bucket(int x, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    // The mask works as a modulo only while kBuckets is a power of two.
    return h & (kBuckets - 1);
}

// Only the low cell corner is stored, for Query; RangeOf recomputes the high one from the bounds.
void QueryGrid::Fill(Slot& s, Vector3 lo, Vector3 hi, const Range& g) {
    s.lo[0] = lo.x, s.lo[1] = lo.y, s.lo[2] = lo.z;
    s.hi[0] = hi.x, s.hi[1] = hi.y, s.hi[2] = hi.z;
    s.x0 = g.x0;
    s.z0 = g.z0;
}

void QueryGrid::File(uint32_t slot, const Range& g) {
    if (g.Cells() > kBigCells) {
        _big.push_back(slot);
        return;
    }
    for (int z = g.z0; z <= g.z1; ++z)
        for (int x = g.x0; x <= g.x1; ++x) _buckets[Bucket(x, z)].push_back(slot);
}

// Needs the same range that File was given, since its size decides which list holds the slot.
void QueryGrid::Unfile(uint32_t slot, const Range& g) {
    if (g.Cells() > kBigCells) {
        EraseSlot(_big, slot);
        return;
    }
    for (int z = g.z0; z <= g.z1; ++z)
        for (int x = g.x0; x <= g.x1; ++x) EraseSlot(_buckets[Bucket(x, z)], slot);
}

void QueryGrid::Insert(ColliderRecord& r) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _records.push_back(nullptr);
    }
    r.gridSlot = slot;
    // The raw pointer is kept and handed out by Query, so the record must stay at this address
    // until Remove.
    _records[slot] = &r;
    Vector3 lo = r.geometry.aabb.Min(), hi = r.geometry.aabb.Max();
    Range g = RangeOf(lo, hi);
    Fill(_slots[slot], lo, hi, g);
    File(slot, g);
}

void QueryGrid::Remove(ColliderRecord& r) {
    uint32_t slot = r.gridSlot;
    Slot& s = _slots[slot];
    // Must precede the Fill below, which overwrites the bounds this range comes from.
    Unfile(slot, RangeOf(s));
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted bounds make Touch fail for any finite box, so Query's full scan passes over freed
    // slots and their null records.
    Fill(s, Vector3::One() * inf, Vector3::One() * -inf, Range{});
    _records[slot] = nullptr;
    _free.push_back(slot);
}

void QueryGrid::Update(ColliderRecord& r) {
    Slot& s = _slots[r.gridSlot];
    Vector3 lo = r.geometry.aabb.Min(), hi = r.geometry.aabb.Max();
    // An upright capsule turning on the spot keeps its bounds.
    if (SameBits(s.lo, lo) && SameBits(s.hi, hi)) return;
    // The old range has to be taken before Fill replaces the bounds.
    Range was = RangeOf(s), now = RangeOf(lo, hi);
    // Within the same cells only the slot changes.
    Fill(s, lo, hi, now);
    if (was == now) return;
    Unfile(r.gridSlot, was);
    File(r.gridSlot, now);
}

void QueryGrid::Query(const Bounds& bounds, std::vector<ColliderRecord*>& out) const {
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    Box q{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
    Range g = RangeOf(lo, hi);
    if (g.Cells() > kScanCells) {
        // The slots include those in _big, so this scan needs no second pass.
        for (size_t i = 0; i < _slots.size(); ++i)
            if (Touch(_slots[i], q)) out.push_back(_records[i]);
        return;
    }
    for (uint32_t slot : _big)
        if (Touch(_slots[slot], q)) out.push_back(_records[slot]);
    for (int z = g.z0; z <= g.z1; ++z)
        for (int x = g.x0; x <= g.x1; ++x) {
            // Two cells of the range may share a bucket: walk each bucket once.
            uint32_t b = Bucket(x, z);
            bool seen = false;
            for (int pz = g.z0; pz <= z && !seen; ++pz)
                for (int px = g.x0; px <= (pz == z ? x - 1 : g.x1) && !seen; ++px) seen = Bucket(px, pz) == b;
            if (seen) continue;
            for (uint32_t slot : _buckets[b]) {
                const Slot& e = _slots[slot];
                // A collider spanning several cells is reported once: from the first cell of its
                // range that lies inside the query's range.
                int cx = std::max(e.x0, g.x0), cz = std::max(e.z0, g.z0);
                // With a collider on x cells 2 to 4 and a query on 3 to 6 in the same row, cx is
                // 3, so only the bucket of cell 3 reports it. Strangers sharing the bucket that
                // lie below the query's range can pass here and are left to Touch.
                if (Bucket(cx, cz) != b || cx > g.x1 || cz > g.z1) continue;
                if (Touch(e, q)) out.push_back(_records[slot]);
            }
        }
}

} // namespace engine
