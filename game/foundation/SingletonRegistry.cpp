#include "foundation/SingletonRegistry.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace {

// Bumped as any registry goes, so a remembered one is never used after it (a later runtime may even take the
// address of an ended one).
std::atomic<std::uint64_t> g_registriesGone{0};

struct Remembered {
    const engine::Runtime* runtime = nullptr;
    SingletonRegistry* registry = nullptr;
    std::uint64_t gone = 0;
};
thread_local Remembered t_remembered;

} // namespace

SingletonRegistry::~SingletonRegistry() { g_registriesGone.fetch_add(1, std::memory_order_acq_rel); }

SingletonRegistry& SingletonRegistry::Current() {
    engine::Runtime& runtime = engine::Runtime::Current();
    const std::uint64_t gone = g_registriesGone.load(std::memory_order_acquire);
    Remembered& remembered = t_remembered;
    if (remembered.runtime == &runtime && remembered.gone == gone) return *remembered.registry;
    SingletonRegistry& registry = runtime.GetSystem<SingletonRegistry>();
    remembered = {&runtime, &registry, gone};
    return registry;
}

std::size_t SingletonRegistry::NewSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
