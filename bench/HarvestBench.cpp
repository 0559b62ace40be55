// A harvest burst at its busiest: 100 resource models in flight (jumping out, waiting, flying to a walking
// hero), 50 particle effects playing and 20 floating texts rising, kept at that level for every frame. Each
// frame's simulation (the runtime's step, headless) is timed; the target is 0.2 ms per frame at most.
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/CollectableManager.h"
#include "foundation/EffectsBuilder.h"
#include "foundation/ParticlePoolObject.h"
#include "foundation/ResourceManager.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "foundation/utilities/ParticleManager.h"
#include "world/CollectableModelPools.h"
#include "world/CollectableStorageManager.h"
#include "world/ResourcesScene.h"

namespace {

constexpr int Models = 100;
constexpr int Effects = 50;
constexpr int Texts = 20;
constexpr float FrameSeconds = 1.0f / 60.0f;

const ParticleType EffectKinds[] = {ParticleType::TreeHit, ParticleType::CrystalHit, ParticleType::MeleeHit,
                                    ParticleType::RocketExplosion, ParticleType::PufBlast};

void BM_HarvestBurst(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Runtime runtime;
    engine::Random::InitState(17);
    EffectsBuilder::Objects effects = EffectsBuilder::Build(EffectsContent::Load(), nullptr);
    auto& managers = engine::GameObject::Create("Managers");
    auto& storage = managers.AddComponent<CollectableStorageManager>();
    auto& catalogue = managers.AddComponent<CollectableManager>();
    catalogue.storageManager.Reset(&storage);
    for (int i = 0; i < CollectableTypeCount; ++i) {
        CollectableData data;
        data.collectableType = static_cast<CollectableType>(i);
        catalogue.collectableDatas.push_back(data);
    }
    auto& wallet = managers.AddComponent<ResourceManager>();
    wallet.LoadCurrentResources(nullptr);
    CollectableModelPools* pools =
        ResourcesScene::Build(CollectablesContent::Load(), nullptr, &catalogue, nullptr).pools;
    storage.collectLimitStat.SetBaseValue(1e9f);
    auto& hero = engine::GameObject::Create("Hero");
    runtime.Step(FrameSeconds);

    int frame = 0;
    auto topUp = [&] {
        const engine::Vector3 node{0.0f, 0.0f, 0.0f};
        while (pools->ModelsInFlight() < Models)
            pools->LaunchPickup(static_cast<CollectableType>(engine::Random::Range(0, 3)), node + engine::Vector3::Up(),
                                node + engine::Vector3::Up() * 0.3f, &hero.GetTransform());
        while (effects.particles->PlayingCount() < Effects)
            effects.particles->Spawn(EffectKinds[engine::Random::Range(0, 5)], engine::Random::InsideUnitSphere() * 3.0f);
        while (effects.messages->PlayingCount() < Texts)
            effects.messages->ShowFlyingMessage("+1", engine::Random::InsideUnitSphere() * 3.0f,
                                                engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 1.0f);
    };
    // Into the steady state first: every model's phase, every pool grown to its working size.
    for (int i = 0; i < 120; ++i) {
        topUp();
        runtime.Step(FrameSeconds);
    }

    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        topUp();
        // The hero walks on at 4 m/s, so the models follow a moving target.
        hero.GetTransform().SetPosition({0.0f, 1.8f, 6.0f + 4.0f * FrameSeconds * static_cast<float>(++frame % 600)});
        benchstats::Stopwatch watch;
        runtime.Step(FrameSeconds);
        wall.push_back(watch.WallSeconds());
        cpu.push_back(watch.CpuSeconds());
    }
    benchstats::ReportSeries(state, wall, benchstats::SeriesCounters::Milliseconds("frame"));
    benchstats::ReportSeries(state, cpu, benchstats::SeriesCounters::Milliseconds("frame_cpu"));
    state.counters["models"] = pools->ModelsInFlight();
    state.counters["effects"] = effects.particles->PlayingCount();
    state.counters["texts"] = effects.messages->PlayingCount();
}

} // namespace

BENCHMARK(BM_HarvestBurst)->Unit(benchmark::kMillisecond)->Iterations(3000);
