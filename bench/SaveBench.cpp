// Cost of one save (collect every record, serialise, encipher, store and flush) and one load (decipher,
// parse, hand every record to its adapter) of a save of about 50 KB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/TripleDes.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/OnlineTimeManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/PersistentSerializedData.h"
#include "foundation/SaveHelper.h"
#include "foundation/SaveManager.h"
#include "support/TempDataDir.h"

namespace {

struct PDBenchOwner : PersistentSerializedData {
    std::vector<int> counts;
    std::string name;
    bool unlocked = false;
};
ENGINE_JSON_RECORD(PDBenchOwner, counts, name, unlocked)

class BenchOwner : public engine::Component {
public:
    PDBenchOwner state;
};

class BenchOwnerPDB : public PersistentDataBehaviour<PDBenchOwner, BenchOwner> {
public:
    std::string SaveAndGetSerializedData() override { return ToSerializedData(component->state); }
    void LoadFromData(PDBenchOwner& record) override { component->state = std::move(record); }
    void SetDefault() override { component->state = PDBenchOwner(); }
};

constexpr const char* kPhrase = "B3nch!Phrase#Save";
constexpr int kSets = 4;
constexpr int kAdaptersPerSet = 40;

// A game scene with the save store and 160 adapters whose records add up to about 50 KB of save text.
class SaveScene {
public:
    SaveScene() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        _store.Open(_dir.Path());
        engine::SettingsStore::SetMain(&_store);
        save = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        save->SetPassPhrase(kPhrase);
        data = &engine::GameObject::Create("PersistentData").AddComponent<PersistentDataManager>();
        for (int s = 0; s < kSets; ++s) {
            auto& set = engine::GameObject::Create("Set" + std::to_string(s), &data->GetGameObject().GetTransform());
            auto& root = set.AddComponent<PersistentDataBehaviourRoot>();
            root.dataSetUniqueKey = "Set" + std::to_string(s);
            data->persistentDataControllers.emplace_back(&root);
            for (int a = 0; a < kAdaptersPerSet; ++a) {
                auto& object = engine::GameObject::Create("Owner", &set.GetTransform());
                object.AddComponent<BenchOwner>();
                object.AddComponent<BenchOwnerPDB>().id = a + 1;
            }
        }
        save->Load();
        data->Initialize();
        int n = 0;
        for (BenchOwner* owner : engine::FindObjectsOfType<BenchOwner>(true)) {
            for (int i = 0; i < 40; ++i) owner->state.counts.push_back(1000 + i * 37 + n);
            owner->state.name = "owner " + std::to_string(n++);
        }
        save->Save(true);
    }
    ~SaveScene() {
        engine::SettingsStore::SetMain(nullptr);
        _store.Close();
    }

    std::size_t SaveTextBytes() const {
        return SaveHelper::Decrypt(_store.GetString(SaveManager::SaveKey), kPhrase).value_or("").size();
    }

    engine::Runtime runtime;
    SaveManager* save = nullptr;
    PersistentDataManager* data = nullptr;

private:
    testsupport::TempDataDir _dir;
    engine::SettingsStore _store;
};

void BM_SaveWithFlush(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) scene.save->Save(true);
    state.counters["saveTextBytes"] = static_cast<double>(scene.SaveTextBytes());
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Load(benchmark::State& state) {
    SaveScene scene;
    // The data manager listens to OnLoad, so each Load also hands every record to its adapter.
    for (auto _ : state) scene.save->Load();
    state.counters["saveTextBytes"] = static_cast<double>(scene.SaveTextBytes());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A load as the game makes it: the pass phrase is set as the game scene is built, which starts deciphering the
// stored save on another thread, and Load runs a frame later as the game starts. Wall time ("Time") is the
// main thread's; CPU time is the whole process's, the deciphering thread included.
void BM_LoadAFrameAfterThePassPhrase(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.save->SetPassPhrase(kPhrase);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
        state.ResumeTiming();
        scene.save->Load();
    }
    state.counters["saveTextBytes"] = static_cast<double>(scene.SaveTextBytes());
}
BENCHMARK(BM_LoadAFrameAfterThePassPhrase)->Unit(benchmark::kMillisecond)->Iterations(200);

// The parts of a save, to see where the time goes. CPU time is the whole process's: the cipher also runs on
// worker threads.
void BM_SavePartCollectAndSerialise(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) {
        scene.data->SavePersistantDataControllers();
        benchmark::DoNotOptimize(engine::JsonSerializer::ToJson(scene.save->state, true));
    }
}
BENCHMARK(BM_SavePartCollectAndSerialise)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SavePartEncipher(benchmark::State& state) {
    SaveScene scene;
    std::string text = engine::JsonSerializer::ToJson(scene.save->state, true);
    for (auto _ : state) benchmark::DoNotOptimize(SaveHelper::Encrypt(text, kPhrase));
}
BENCHMARK(BM_SavePartEncipher)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SavePartFlush(benchmark::State& state) {
    SaveScene scene;
    std::string stored = engine::SettingsStore::Main().GetString(SaveManager::SaveKey);
    for (auto _ : state) {
        stored[0] = stored[0] == 'A' ? 'B' : 'A';  // a changed value, as every save has
        engine::SettingsStore::Main().SetString(SaveManager::SaveKey, stored);
        engine::SettingsStore::Main().Flush();
    }
}
BENCHMARK(BM_SavePartFlush)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

namespace {

// The parts of a load.
void BM_LoadPartDecipher(benchmark::State& state) {
    SaveScene scene;
    std::string stored = engine::SettingsStore::Main().GetString(SaveManager::SaveKey);
    for (auto _ : state) benchmark::DoNotOptimize(SaveHelper::Decrypt(stored, kPhrase));
}
BENCHMARK(BM_LoadPartDecipher)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_LoadPartParseAndApply(benchmark::State& state) {
    SaveScene scene;
    std::string text = engine::JsonSerializer::ToJson(scene.save->state, true);
    for (auto _ : state) {
        SaveState parsed;
        engine::JsonSerializer::FromJson(text, parsed);
        scene.data->LoadPersistantDataControllers(&*parsed.inGamePersistantData);
    }
}
BENCHMARK(BM_LoadPartParseAndApply)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

namespace {

// The cipher alone on a save-sized text, by the number of threads it may use (0: the automatic choice).
void BM_CipherThreads(benchmark::State& state) {
    const std::string text(50 * 1024, 'x');
    const auto key = engine::Md5::Hash(kPhrase);
    engine::TripleDes::Parallelism split;
    split.maxThreads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::TripleDes::Encrypt(text, key, split));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CipherThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_Base64RoundTrip(benchmark::State& state) {
    std::string bytes(50 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Base64::Decode(engine::Base64::Encode(bytes)));
}
BENCHMARK(BM_Base64RoundTrip)->Unit(benchmark::kMicrosecond);

// Single flushes, to see the slow ones an average hides: the write-ahead log is copied back into the file
// from time to time, which syncs the disk. Argument: milliseconds between flushes (0: back to back).
void BM_SavePartFlushSpread(benchmark::State& state) {
    SaveScene scene;
    std::string stored = engine::SettingsStore::Main().GetString(SaveManager::SaveKey);
    std::vector<double> micros;
    for (auto _ : state) {
        stored[0] = stored[0] == 'A' ? 'B' : 'A';
        if (state.range(0) > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        engine::SettingsStore::Main().SetString(SaveManager::SaveKey, stored);
        engine::SettingsStore::Main().Flush();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    benchstats::ReportSeries(state, std::move(micros), {.max = "maxus", .p99 = "p99us", .p50 = "p50us", .scale = 1.0});
}
// A thousand saves back to back, each as the save manager makes it (collect, serialise, encipher, store and
// flush), timed on the main thread (wall time): the whole save ("save_") and its flush alone ("flush_").
// Target: no flush over 2 ms. `change` makes each save differ from the one before, as in play.
template <class Change> void ThousandSaves(benchmark::State& state, Change change) {
    SaveScene scene;
    engine::SettingsStore& store = engine::SettingsStore::Main();
    std::vector<double> saves, flushes, flushCpu;
    int round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.data->SavePersistantDataControllers();
        const auto stored = SaveHelper::Encrypt(engine::JsonSerializer::ToJson(scene.save->state, true), kPhrase);
        const benchstats::Stopwatch flush;
        store.SetString(SaveManager::SaveKey, stored.value_or(""));
        store.Flush();
        const auto end = std::chrono::steady_clock::now();
        saves.push_back(std::chrono::duration<double>(end - start).count());
        flushes.push_back(std::chrono::duration<double>(end - flush.wallStart).count());
        flushCpu.push_back(flush.CpuSeconds());
        change(scene, round++);
    }
    benchstats::ReportSeries(state, std::move(saves), benchstats::SeriesCounters::Milliseconds("save"));
    benchstats::ReportSeries(state, std::move(flushes), benchstats::SeriesCounters::Milliseconds("flush"));
    // The main thread's own CPU time in a flush: a slow flush with little of it waited or lost its core.
    benchstats::ReportSeries(state, std::move(flushCpu), {.max = "flushCpu_max_ms", .p99 = "flushCpu_p99_ms", .scale = 1e3});
}

// Played time moves on: the save text keeps its length but for the rare extra digit, so the stored row is
// mostly updated where it stands.
void BM_ThousandSaves(benchmark::State& state) {
    ThousandSaves(state, [](SaveScene& scene, int) { scene.save->state.playedTime += 1.0f; });
}
// The worst case for the store: a value near the start of the save gains or loses a digit every time, so
// every save's enciphered text shifts and the whole row is written anew.
void BM_ThousandSavesOfShiftingLength(benchmark::State& state) {
    ThousandSaves(state, [](SaveScene& scene, int round) {
        scene.save->state.playedTime += 1.0f;
        scene.save->state.currentPlayerEXP = round % 2 == 0 ? 50 : 5;
    });
}
BENCHMARK(BM_ThousandSavesOfShiftingLength)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandSaves)->Iterations(1000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SavePartFlushSpread)->Arg(0)->Iterations(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SavePartFlushSpread)->Arg(10)->Iterations(300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
