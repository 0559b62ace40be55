#pragma once
// Memory for scene objects and their components, cut from a few large blocks.
//
// A paced frame finds its caches cold, so it pays for every page and line it touches. Objects made one
// after another (a unit, its transform and its components) are cut one after another from the current
// block, so they sit together, and the components' update walk, which runs in creation order, reads
// memory in order over few pages. The blocks ask the system for huge pages where it offers them.
//
// A freed piece goes to the list of its size class and the next piece of that class is taken from
// there first (newest freed first), so a pack that leaves and a pack that comes take back the same
// memory. Once a pool has filled its first block, the next is made ready before it is needed (see
// _spareMaker). Blocks are kept for the life of the pool; pieces larger than MaxPooledSize or aligned to
// more than MaxPooledAlign come from the ordinary allocator. Each block starts with a line naming its
// pool, so that a piece can be freed without knowing where it came from (FreeAnywhere).
//
// Each runtime has a pool for the objects made while it is current (a process-wide one serves while
// none is); a runtime's pool outlives it until its last piece is freed (Retire).
//
// Not thread-safe: scene objects live on the main thread. Sanitized builds give scene objects the
// ordinary allocator (see Enabled), so that a use after free is still found there.
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace engine {

class BlockPool {
public:
    static constexpr size_t BlockSize = size_t{2} << 20;  ///< one huge page on common CPUs
    static constexpr size_t MaxPooledSize = 4096;         ///< [Units: bytes] larger pieces are not pooled
    static constexpr size_t MaxPooledAlign = 64;          ///< one cache line
    static constexpr size_t Granule = 16;                 ///< sizes round up to this

    BlockPool() = default;
    /// Gives the blocks back (a spare being made is waited for): every piece must have been freed.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// `size` bytes aligned to `align` (a power of two). Throws std::bad_alloc when the system has no memory.
    void* Allocate(size_t size, size_t align);
    /// Frees a piece from Allocate with the same size and alignment. Null is ignored.
    void Free(void* piece, size_t size, size_t align) noexcept;
    /// Frees a piece from any pool's Allocate with the same size and alignment. Null is ignored.
    static void FreeAnywhere(void* piece, size_t size, size_t align) noexcept;
    /// Deletes a pool made with new at once when it has no piece out, else when its last piece is freed.
    void Retire() noexcept;

    /// Whether a piece of this size and alignment comes from the blocks (else from the ordinary allocator).
    static bool Pooled(size_t size, size_t align) { return size <= MaxPooledSize && align <= MaxPooledAlign; }
    /// Pieces handed out and not yet freed (pooled ones only).
    size_t LiveCount() const { return _live; }
    size_t BlockCount() const { return _blocks.size(); }
    /// Whether the piece lies in one of this pool's blocks.
    bool Owns(const void* piece) const;

    /// Whether scene objects come from pools: not in sanitized builds, which keep the ordinary allocator.
    static bool Enabled();
    /// The pool for objects made while no runtime is current (never deleted).
    static BlockPool& Shared();

private:
    struct FreePiece {
        FreePiece* next;
    };
    // One list per size (in granules) for pieces aligned to a granule, one per size in lines for
    // line-aligned pieces: a freed piece is only ever taken back at the alignment it was cut at.
    static constexpr size_t GranuleClasses = MaxPooledSize / Granule + 1;
    static constexpr size_t LineClasses = MaxPooledSize / MaxPooledAlign + 1;
    FreePiece*& ListFor(size_t size, size_t align);
    void NewBlock();

    FreePiece* _granuleLists[GranuleClasses] = {};
    FreePiece* _lineLists[LineClasses] = {};
    std::vector<void*> _blocks;
    // The next block is mapped and touched on a helper thread: the system can take milliseconds to hand
    // over a fresh huge page, too long for the frame that happens to need it.
    std::thread _spareMaker;
    void* _spare = nullptr;  // written by _spareMaker, read once it is joined
    uintptr_t _cursor = 0;
    uintptr_t _end = 0;
    size_t _live = 0;
    bool _retired = false;
};

} // namespace engine
