#pragma once
// Finds the colliders whose bounds touch a box, for queries and trigger checks. A uniform grid over
// the ground plane, hashed into a fixed table; colliders larger than a few cells (ground meshes) sit
// in a short list that every query looks at. Queries and moves are cheap for the game's many small,
// mostly moving colliders.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine {

struct ColliderRecord;

class QueryGrid {
public:
    static constexpr float CellSize = 4.0f;

    void Insert(ColliderRecord& r);
    void Remove(ColliderRecord& r);
    /// After r.geometry.aabb may have changed; nothing to do when it is exactly as filed.
    void Update(ColliderRecord& r);
    /// Appends (once each) every collider whose bounds overlap `box`; `all` lists every collider in
    /// the world, scanned instead when the box covers many cells.
    void Query(const Bounds& box, const std::vector<ColliderRecord*>& all, std::vector<ColliderRecord*>& out);

private:
    static constexpr int kBuckets = 4096;
    static constexpr int kBigCells = 64;    // colliders over this many cells go to the big list
    static constexpr int kScanCells = 256;  // queries over this many cells scan everything

    struct Range {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const Range&) const = default;
    };
    // The bounds ride along with the pointer, so a query touches no record it does not return.
    struct Entry {
        float lo[3];
        float hi[3];
        int x0, z0;  // first cell of the collider's range
        ColliderRecord* record;
    };
    static Range RangeOf(const Bounds& b);
    static uint32_t Bucket(int x, int z);
    static Entry EntryOf(ColliderRecord& r);
    void Add(ColliderRecord& r);
    void Drop(ColliderRecord& r);

    std::vector<Entry> _buckets[kBuckets];
    std::vector<Entry> _big;
};

} // namespace engine
