#pragma once
// Finds the colliders whose bounds touch a box, for queries and trigger checks. A uniform grid over
// the ground plane, hashed into a fixed table; colliders larger than a few cells (ground meshes) sit
// in a short list that every query looks at. Queries and moves are cheap for the game's many small,
// mostly moving colliders.
//
// Each collider owns a slot in one dense array that holds the bounds it was filed with; the cells'
// buckets hold only slot numbers. A collider moving within its cells rewrites its slot and nothing
// else, so a frame of walking units touches a few dense lines instead of every bucket they stand in.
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
    /// Asks the processor for a collider's slot (ColliderRecord::gridSlot) ahead of its Update.
    void Prefetch(uint32_t slot) const { __builtin_prefetch(&_slots[slot], 1); }
    /// Appends (once each) every collider whose bounds overlap `box`, in no particular order.
    void Query(const Bounds& box, std::vector<ColliderRecord*>& out) const;

private:
    static constexpr int kBuckets = 4096;
    static constexpr int kBigCells = 64;    // colliders over this many cells go to the big list
    static constexpr int kScanCells = 256;  // queries over this many cells scan every slot

    struct Range {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const Range&) const = default;
        int64_t Cells() const { return static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    // The bounds a collider was filed with and the first cell of its range: two slots a cache line.
    // A free slot has empty bounds (low above high), so that scans pass over it.
    struct Slot {
        float lo[3];
        float hi[3];
        int x0, z0;
    };
    static Range RangeOf(Vector3 lo, Vector3 hi);
    static Range RangeOf(const Slot& s);
    static uint32_t Bucket(int x, int z);
    static void Fill(Slot& s, Vector3 lo, Vector3 hi, const Range& g);
    void File(uint32_t slot, const Range& g);
    void Unfile(uint32_t slot, const Range& g);

    std::vector<Slot> _slots;
    std::vector<ColliderRecord*> _records;  // the collider of each slot, null while free
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _buckets[kBuckets];
    std::vector<uint32_t> _big;
};

} // namespace engine
