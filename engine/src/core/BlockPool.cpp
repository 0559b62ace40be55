#include "engine/core/BlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <system_error>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRANDED_PLAIN_OBJECT_MEMORY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STRANDED_PLAIN_OBJECT_MEMORY 1
#endif

namespace engine {
namespace {

size_t RoundUp(size_t value, size_t step) { return (value + step - 1) & ~(step - 1); }

// The first line of each block names its pool.
struct BlockHeader {
    BlockPool* pool;
};
constexpr size_t kHeaderSize = BlockPool::MaxPooledAlign;
static_assert(sizeof(BlockHeader) <= kHeaderSize);

// A block aligned to its own size, so that the system can back it with one huge page; every page of it
// touched, so that no frame pays for a first touch later. Null when the system has no memory.
void* MapBlock() {
    const size_t span = BlockPool::BlockSize * 2;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = RoundUp(start, BlockPool::BlockSize);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t tail = aligned + BlockPool::BlockSize;
    if (start + span > tail) munmap(reinterpret_cast<void*>(tail), start + span - tail);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, BlockPool::BlockSize, MADV_HUGEPAGE);  // a hint: ordinary pages serve where it is refused
#endif
    constexpr size_t kPage = 4096;
    for (size_t at = 0; at < BlockPool::BlockSize; at += kPage) static_cast<volatile char*>(block)[at] = 0;
    return block;
}

} // namespace

BlockPool::~BlockPool() {
    if (_spareMaker.joinable()) _spareMaker.join();
    if (_spare != nullptr) munmap(_spare, BlockSize);
    for (void* block : _blocks) munmap(block, BlockSize);
}

BlockPool::FreePiece*& BlockPool::ListFor(size_t size, size_t align) {
    if (align <= Granule) return _granuleLists[RoundUp(std::max(size, Granule), Granule) / Granule];
    return _lineLists[RoundUp(size, MaxPooledAlign) / MaxPooledAlign];
}

void BlockPool::NewBlock() {
    if (_spareMaker.joinable()) _spareMaker.join();
    void* block = _spare != nullptr ? _spare : MapBlock();
    _spare = nullptr;
    if (block == nullptr) throw std::bad_alloc();
    try {
        _blocks.push_back(block);
    } catch (...) {
        munmap(block, BlockSize);
        throw;
    }
    // A pool that has filled a block is a scene's: from then on the next block is made ready ahead. Small
    // pools (a test's runtime) never start a thread, which would make the whole process pay for atomic
    // reference counts from then on.
    if (_blocks.size() >= 2) {
        try {
            _spareMaker = std::thread([this] { _spare = MapBlock(); });
        } catch (const std::system_error&) {
            // No thread to spare: the next block is mapped when it is needed.
        }
    }
    static_cast<BlockHeader*>(block)->pool = this;
    _cursor = reinterpret_cast<uintptr_t>(block) + kHeaderSize;
    _end = reinterpret_cast<uintptr_t>(block) + BlockSize;
}

void* BlockPool::Allocate(size_t size, size_t align) {
    if (!Pooled(size, align)) return ::operator new(size, std::align_val_t{std::max(align, alignof(std::max_align_t))});
    FreePiece*& list = ListFor(size, align);
    ++_live;
    if (list != nullptr) {
        FreePiece* piece = list;
        list = piece->next;
        return piece;
    }
    // A new piece is cut right after the one cut before it, whatever its size.
    const size_t step = align <= Granule ? Granule : MaxPooledAlign;
    const size_t length = RoundUp(std::max(size, Granule), step);
    uintptr_t start = RoundUp(_cursor, step);
    if (_blocks.empty() || start + length > _end) {
        try {
            NewBlock();
        } catch (...) {
            --_live;
            throw;
        }
        start = _cursor;
    }
    _cursor = start + length;
    return reinterpret_cast<void*>(start);
}

void BlockPool::Free(void* piece, size_t size, size_t align) noexcept {
    if (piece == nullptr) return;
    if (!Pooled(size, align)) {
        ::operator delete(piece, std::align_val_t{std::max(align, alignof(std::max_align_t))});
        return;
    }
    FreePiece*& list = ListFor(size, align);
    auto* freed = static_cast<FreePiece*>(piece);
    freed->next = list;
    list = freed;
    --_live;
    if (_retired && _live == 0) delete this;
}

void BlockPool::FreeAnywhere(void* piece, size_t size, size_t align) noexcept {
    if (piece == nullptr) return;
    if (!Pooled(size, align)) {
        ::operator delete(piece, std::align_val_t{std::max(align, alignof(std::max_align_t))});
        return;
    }
    const uintptr_t block = reinterpret_cast<uintptr_t>(piece) & ~(BlockSize - 1);
    reinterpret_cast<BlockHeader*>(block)->pool->Free(piece, size, align);
}

void BlockPool::Retire() noexcept {
    _retired = true;
    if (_live == 0) delete this;
}

bool BlockPool::Owns(const void* piece) const {
    const auto p = reinterpret_cast<uintptr_t>(piece);
    return std::any_of(_blocks.begin(), _blocks.end(), [p](void* block) {
        const auto b = reinterpret_cast<uintptr_t>(block);
        return p >= b && p < b + BlockSize;
    });
}

bool BlockPool::Enabled() {
#ifdef STRANDED_PLAIN_OBJECT_MEMORY
    return false;
#else
    return true;
#endif
}

BlockPool& BlockPool::Shared() {
    // Never deleted: objects made outside any runtime may be freed as late as the end of the process.
    static BlockPool* const pool = new BlockPool();
    return *pool;
}

} // namespace engine
