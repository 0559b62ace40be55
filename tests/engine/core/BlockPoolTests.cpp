#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

struct Piece {
    unsigned char* at;
    size_t size;
    size_t align;
    unsigned char mark;
};

void Fill(const Piece& p) { std::memset(p.at, p.mark, p.size); }

bool Intact(const Piece& p) {
    return std::all_of(p.at, p.at + p.size, [&p](unsigned char b) { return b == p.mark; });
}

Piece Take(BlockPool& pool, size_t size, size_t align, unsigned char mark) {
    Piece p{static_cast<unsigned char*>(pool.Allocate(size, align)), size, align, mark};
    Fill(p);
    return p;
}

// Sizes as objects and components have them: odd sizes, line-aligned transforms, one over the limit.
const std::vector<std::pair<size_t, size_t>> kSizes = {
    {1, 8}, {24, 8}, {40, 16}, {120, 16}, {200, 8}, {256, 64}, {320, 64}, {1000, 16}, {4096, 16}};

} // namespace

TEST(BlockPool, PiecesAreAlignedDisjointAndCutOneAfterAnother) {
    BlockPool pool;
    std::vector<Piece> pieces;
    // Enough to fill more than one block, so that a piece never straddles the end of a block.
    for (int round = 0; round < 600; ++round)
        for (auto [size, align] : kSizes)
            pieces.push_back(Take(pool, size, align, static_cast<unsigned char>(pieces.size() * 7 + 1)));
    EXPECT_GE(pool.BlockCount(), 2u);
    EXPECT_EQ(pool.LiveCount(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p.at) % std::max(p.align, BlockPool::Granule), 0u) << p.size;
        ASSERT_TRUE(Intact(p)) << "piece " << i << " of " << p.size << " bytes was written over";
        ASSERT_TRUE(pool.Owns(p.at));
        const auto blockStart = reinterpret_cast<uintptr_t>(p.at) & ~(BlockPool::BlockSize - 1);
        ASSERT_LE(reinterpret_cast<uintptr_t>(p.at) + p.size, blockStart + BlockPool::BlockSize);
    }
    // Within a block, a piece starts right after the one cut before it (rounded to its alignment).
    size_t adjacent = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        const uintptr_t end = reinterpret_cast<uintptr_t>(pieces[i - 1].at) +
                              ((std::max<size_t>(pieces[i - 1].size, 1) + 15) & ~size_t{15});
        const size_t step = std::max(pieces[i].align, BlockPool::Granule);
        if (reinterpret_cast<uintptr_t>(pieces[i].at) == ((end + step - 1) & ~(step - 1))) ++adjacent;
    }
    EXPECT_GE(adjacent, pieces.size() - pool.BlockCount());
    for (const Piece& p : pieces) pool.Free(p.at, p.size, p.align);
    EXPECT_EQ(pool.LiveCount(), 0u);
}

TEST(BlockPool, FreedPiecesAreTakenBackBySizeAndAlignmentNewestFirst) {
    BlockPool pool;
    std::vector<Piece> pieces;
    for (int round = 0; round < 50; ++round)
        for (auto [size, align] : kSizes)
            pieces.push_back(Take(pool, size, align, static_cast<unsigned char>(round + 1)));
    // Every other piece goes; what stays keeps its bytes through the frees and the pieces cut next.
    std::map<std::pair<size_t, size_t>, std::vector<unsigned char*>> freed;  // by size class, in order freed
    std::vector<Piece> kept;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            pool.Free(pieces[i].at, pieces[i].size, pieces[i].align);
            freed[{pieces[i].size, pieces[i].align}].push_back(pieces[i].at);
        } else {
            kept.push_back(pieces[i]);
        }
    }
    EXPECT_EQ(pool.LiveCount(), kept.size());
    const size_t blocks = pool.BlockCount();
    for (auto& [key, list] : freed) {
        const auto [size, align] = key;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            Piece again = Take(pool, size, align, 0xEE);
            if (BlockPool::Pooled(size, align)) {
                EXPECT_EQ(again.at, *it) << size << " bytes";  // newest freed first
            } else {
                EXPECT_FALSE(pool.Owns(again.at));
            }
            kept.push_back(again);
        }
    }
    EXPECT_EQ(pool.BlockCount(), blocks) << "freed pieces serve before new memory";
    for (const Piece& p : kept) EXPECT_TRUE(Intact(p)) << p.size << " bytes";
    // A freed piece serves only its own class: neither a larger size nor a line-aligned request takes it.
    Piece small = Take(pool, 24, 8, 0x12);
    pool.Free(small.at, small.size, small.align);
    Piece larger = Take(pool, 40, 8, 0x13);
    Piece line = Take(pool, 24, 64, 0x14);
    EXPECT_NE(larger.at, small.at);
    EXPECT_NE(line.at, small.at);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(line.at) % 64, 0u);
    for (const Piece& p : kept) pool.Free(p.at, p.size, p.align);
    pool.Free(larger.at, larger.size, larger.align);
    pool.Free(line.at, line.size, line.align);
    EXPECT_EQ(pool.LiveCount(), 0u);
}

TEST(BlockPool, LargeOrOverAlignedPiecesComeFromTheOrdinaryAllocator) {
    BlockPool pool;
    const std::vector<std::pair<size_t, size_t>> outside = {{4097, 16}, {100000, 16}, {64, 128}, {300, 4096}};
    for (auto [size, align] : outside) {
        Piece p = Take(pool, size, align, 0x5A);
        EXPECT_FALSE(pool.Owns(p.at)) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p.at) % align, 0u) << size;
        EXPECT_EQ(pool.LiveCount(), 0u);
        pool.Free(p.at, p.size, p.align);
    }
    pool.Free(nullptr, 64, 16);
    EXPECT_EQ(pool.BlockCount(), 0u);
}

// ---- Scene objects on the pool -------------------------------------------------------------------

namespace {

std::vector<std::string> g_gone;

// Reads its object and transform in its destructor: they must still be whole then.
class Part : public Component {
public:
    explicit Part(std::string id) : _id(std::move(id)) {}
    ~Part() override {
        g_gone.push_back(GetGameObject().Name() + "." + _id + "@" + std::to_string(GetTransform().Position().x));
    }

private:
    std::string _id;
    char _payload[72] = {};
};

class Wide : public Component {
public:
    double values[40] = {};
};

// Pieces of an object: the object, then its transform and components in order.
std::vector<const void*> PiecesOf(const GameObject& go) {
    std::vector<const void*> out{&go};
    for (const auto& c : go.Components()) out.push_back(c.get());
    return out;
}

GameObject& MakeUnit(const std::string& name, float x) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition({x, 0, 0});
    go.AddComponent<Part>("a");
    go.AddComponent<Wide>();
    go.AddComponent<Part>("b");
    return go;
}

} // namespace

TEST(BlockPool, UnitsComeAndGoOnTheirRuntimesPool) {
    g_gone.clear();
    {
        Runtime runtime;
        BlockPool* pool = Runtime::ObjectMemory();  // null where objects keep the ordinary allocator
        const size_t liveBefore = pool != nullptr ? pool->LiveCount() : 0;
        std::vector<Handle<GameObject>> units;
        std::vector<std::vector<const void*>> pieces;
        for (int i = 0; i < 300; ++i) {
            GameObject& go = MakeUnit("u" + std::to_string(i), static_cast<float>(i));
            units.emplace_back(go);
            pieces.push_back(PiecesOf(go));
        }
        if (pool != nullptr) {
            // Each unit's object, transform and components lie together, in the order they were made.
            for (const auto& unit : pieces) {
                for (const void* p : unit) EXPECT_TRUE(pool->Owns(p));
                EXPECT_TRUE(std::is_sorted(unit.begin(), unit.end()));
                EXPECT_LT(static_cast<const char*>(unit.back()) - static_cast<const char*>(unit.front()), 2048);
            }
            EXPECT_EQ(pool->LiveCount(), liveBefore + 300 * 5);
        }
        // Every third unit leaves in one frame; its destructors run with the object whole, last part first.
        for (int i = 0; i < 300; i += 3) GameObject::Destroy(units[static_cast<size_t>(i)].Get());
        runtime.Step();
        ASSERT_EQ(g_gone.size(), 200u);
        EXPECT_EQ(g_gone[0], "u0.b@0.000000");
        EXPECT_EQ(g_gone[1], "u0.a@0.000000");
        EXPECT_EQ(g_gone[3], "u3.a@3.000000");
        std::set<const void*> freed;
        for (int i = 0; i < 300; i += 3)
            for (const void* p : pieces[static_cast<size_t>(i)]) freed.insert(p);
        for (int i = 0; i < 300; ++i) EXPECT_EQ(units[static_cast<size_t>(i)].IsNone(), i % 3 == 0) << i;
        if (pool != nullptr) {
            EXPECT_EQ(pool->LiveCount(), liveBefore + 200 * 5);
        }
        // The next pack takes the freed memory back; the old handles stay none though the memory is reused.
        std::vector<Handle<GameObject>> next;
        size_t reused = 0;
        for (int i = 0; i < 100; ++i) {
            GameObject& go = MakeUnit("n" + std::to_string(i), -1.0f);
            next.emplace_back(go);
            for (const void* p : PiecesOf(go)) reused += freed.count(p);
        }
        if (pool != nullptr) {
            EXPECT_EQ(reused, 500u);
        }
        for (int i = 0; i < 300; i += 3) EXPECT_TRUE(units[static_cast<size_t>(i)].IsNone());
        for (auto& h : next) EXPECT_EQ(h->GetComponent<Wide>()->values[39], 0.0);
        runtime.Step();
        g_gone.clear();
        // The other 300 die with their runtime.
    }
    EXPECT_EQ(g_gone.size(), 600u);
    // A runtime after it makes its objects and runs them as before.
    Runtime second;
    GameObject& go = MakeUnit("again", 5.0f);
    second.Step();
    EXPECT_EQ(go.GetTransform().Position().x, 5.0f);
    GameObject::Destroy(&go);
    second.Step();
    EXPECT_EQ(g_gone.back(), "again.a@5.000000");
}

TEST(BlockPool, PiecesOutliveTheirRuntimeAndObjectsMadeWithoutOneUseTheSharedPool) {
    std::unique_ptr<Wide> loose;
    std::unique_ptr<Wide> early;
    {
        Runtime outer;
        early = std::make_unique<Wide>();
        {
            Runtime inner;
            BlockPool* pool = Runtime::ObjectMemory();
            loose = std::make_unique<Wide>();
            loose->values[3] = 2.5;
            if (pool != nullptr) {
                EXPECT_TRUE(pool->Owns(loose.get()));
            }
            GameObject::Create("inner one").AddComponent<Wide>().values[0] = 1.0;
        }
        // Made under the inner runtime and kept by the test: still whole, its pool waits for it.
        EXPECT_EQ(loose->values[3], 2.5);
        auto& later = GameObject::Create("outer one").AddComponent<Wide>();
        later.values[1] = 4.0;
        EXPECT_EQ(loose->values[3], 2.5);
        loose.reset();
        EXPECT_EQ(later.values[1], 4.0);
    }
    early->values[39] = 3.0;
    early.reset();
    auto orphan = std::make_unique<Wide>();
    if (BlockPool::Enabled()) {
        EXPECT_EQ(Runtime::ObjectMemory(), &BlockPool::Shared());
        EXPECT_TRUE(BlockPool::Shared().Owns(orphan.get()));
    }
}
