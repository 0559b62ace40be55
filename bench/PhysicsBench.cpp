// Scene queries against a world of 2,000 colliders spread over the nine loaded areas, and the cost of
// bringing moved colliders (the packs' enemies walking and turning) up to date before a query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// 2,000 spheres, boxes and capsules (heroes, enemies, props, resource nodes) over 160 m x 160 m.
void FillWorld(int count) {
    Lcg rng{777u};
    for (int i = 0; i < count; ++i) {
        auto& go = GameObject::Create("c");
        go.SetLayer(static_cast<int>(rng.Next() * 8.0f));
        go.GetTransform().SetPosition({(rng.Next() - 0.5f) * 160.0f, rng.Next() * 2.0f, (rng.Next() - 0.5f) * 160.0f});
        go.GetTransform().SetRotation(Quaternion::Euler(0, rng.Next() * 360.0f, 0));
        switch (i % 3) {
        case 0: go.AddComponent<SphereCollider>().SetRadius(0.3f + rng.Next()); break;
        case 1: go.AddComponent<BoxCollider>().SetSize({0.5f + rng.Next() * 2, 1 + rng.Next(), 0.5f + rng.Next() * 2}); break;
        default: {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.SetRadius(0.4f);
            c.SetHeight(1.8f);
        }
        }
    }
}

// An enemy with its hit volume, the capsule every unit of the walk carries, under `parent` if given.
Transform& EnemyUnit(Transform* parent = nullptr) {
    auto& go = parent != nullptr ? GameObject::Create("enemy", parent) : GameObject::Create("enemy");
    auto& c = go.AddComponent<CapsuleCollider>();
    c.SetRadius(0.45f);
    c.SetHeight(1.7f);
    c.SetCenter({0, 0.85f, 0});
    return go.GetTransform();
}

void BM_OverlapSphere1000In2000Colliders(benchmark::State& state) {
    Runtime runtime;
    FillWorld(2000);
    Lcg rng{99u};
    std::vector<Vector3> centers(1000);
    for (auto& c : centers) c = {(rng.Next() - 0.5f) * 160.0f, 1.0f, (rng.Next() - 0.5f) * 160.0f};
    Collider* buffer[20];
    Physics::SyncTransforms();
    int64_t found = 0;
    for (auto _ : state) {
        for (const Vector3& c : centers)
            found += Physics::OverlapSphereNonAlloc(c, 3.0f, buffer, 20, 0xFFu, QueryTriggers::Ignore);
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits_per_query"] = static_cast<double>(found) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphere1000In2000Colliders)->Unit(benchmark::kMillisecond);

void BM_Raycast1000In2000Colliders(benchmark::State& state) {
    Runtime runtime;
    FillWorld(2000);
    Lcg rng{5u};
    std::vector<Ray> rays(1000);
    for (auto& r : rays)
        r = Ray({(rng.Next() - 0.5f) * 160.0f, 1.0f, (rng.Next() - 0.5f) * 160.0f}, {rng.Next() - 0.5f, 0, rng.Next() - 0.5f});
    Physics::SyncTransforms();
    RaycastHit hit;
    int64_t hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) hits += Physics::Raycast(r, 20.0f, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycast1000In2000Colliders)->Unit(benchmark::kMillisecond);

void BM_Sync150MovingCapsulesIn2000Colliders(benchmark::State& state) {
    Runtime runtime;
    FillWorld(2000);
    std::vector<Transform*> movers;
    for (int i = 0; i < 150; ++i) {
        Transform& t = EnemyUnit();
        t.SetPosition({float(i % 15) * 4.0f - 30.0f, 0.0f, float(i / 15) * 4.0f - 20.0f});
        movers.push_back(&t);
    }
    Physics::SyncTransforms();
    float step = 0.0f;
    for (auto _ : state) {
        step += 1.0f;
        for (Transform* t : movers) {
            t->SetPositionAndRotation(t->Position() + Vector3(0.05f, 0, 0.03f),
                                      Quaternion::Euler(0, std::fmod(step * 3.0f, 360.0f), 0));
        }
        Physics::SyncTransforms();
    }
    state.SetLabel("150 capsules moved and turned, then synced");
}
BENCHMARK(BM_Sync150MovingCapsulesIn2000Colliders)->Unit(benchmark::kMicrosecond);

// A frame of the walk as physics sees it: 200 units with hit volumes walking in packs, seven heroes
// whose kinematic bodies follow them, nothing falling; one step of the world after the moves.
void BM_Step200WalkingUnitsAndASquad(benchmark::State& state) {
    Runtime runtime;
    FillWorld(400);
    std::vector<Transform*> units;
    for (int i = 0; i < 200; ++i) {
        Transform& t = EnemyUnit();
        t.SetPosition({float(i % 20) * 3.0f - 30.0f, 0.0f, float(i / 20) * 3.0f - 15.0f});
        units.push_back(&t);
    }
    std::vector<Transform*> heroes;
    for (int i = 0; i < 7; ++i) {
        auto& go = GameObject::Create("hero");
        go.GetTransform().SetPosition({float(i), 0.0f, -25.0f});
        auto& c = go.AddComponent<CapsuleCollider>();
        c.SetCenter({0, 0.9f, 0});
        auto& body = go.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        heroes.push_back(&go.GetTransform());
    }
    PhysicsWorld& world = runtime.GetSystem<PhysicsWorld>();
    world.FixedStep(0.02f);
    float step = 0.0f;
    for (auto _ : state) {
        step += 1.0f;
        Vector3 way(0.03f * std::sin(step * 0.01f), 0, 0.03f * std::cos(step * 0.01f));
        for (Transform* t : units)
            t->SetPositionAndRotation(t->Position() + way, Quaternion::Euler(0, std::fmod(step * 3.0f, 360.0f), 0));
        // The squad stops now and then, as the player does.
        if (static_cast<int>(step) % 120 < 90)
            for (Transform* t : heroes) t->SetPosition(t->Position() + way);
        world.FixedStep(0.02f);
    }
    state.SetLabel("200 units and 7 kinematic heroes moved, one physics step");
}
BENCHMARK(BM_Step200WalkingUnitsAndASquad)->Unit(benchmark::kMicrosecond);

// The same moves synced with the caches lost in between, as a paced frame finds them: the crowd moves
// the units after one step and the next step syncs them a frame later. Only the sync is timed.
void BM_Sync200MovedUnitsFromColdCaches(benchmark::State& state) {
    Runtime runtime;
    FillWorld(400);
    std::vector<Transform*> units;
    std::vector<Transform*> packs;
    for (int p = 0; p < 20; ++p) {
        packs.push_back(&GameObject::Create("pack").GetTransform());
        packs.back()->SetPosition({float(p % 5) * 15.0f - 30.0f, 0.0f, float(p / 5) * 15.0f - 30.0f});
        for (int i = 0; i < 10; ++i) {
            Transform& t = EnemyUnit(packs.back());
            t.SetLocalPosition({float(i % 4) * 2.0f, 0.0f, float(i / 4) * 2.0f});
            units.push_back(&t);
        }
    }
    Physics::SyncTransforms();
    std::vector<char> other(32u << 20, 1);  // more than the caches hold
    float step = 0.0f;
    int64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step += 1.0f;
        Vector3 way(0.03f * std::sin(step * 0.01f), 0, 0.03f * std::cos(step * 0.01f));
        for (Transform* t : units)
            t->SetLocalPositionAndRotation(t->LocalPosition() + way, Quaternion::Euler(0, std::fmod(step * 3.0f, 360.0f), 0));
        for (size_t i = 0; i < other.size(); i += 64) sum += ++other[i];
        state.ResumeTiming();
        Physics::SyncTransforms();
    }
    benchmark::DoNotOptimize(sum);
    state.SetLabel("200 units under 20 packs, moved and turned, synced with cold caches");
}
BENCHMARK(BM_Sync200MovedUnitsFromColdCaches)->Unit(benchmark::kMicrosecond);

} // namespace
