#pragma once
// The runtime's record of its scene-wide managers, one entry per manager type: which manager answers
// Instance(), the last one that came into play, and what the last search found. Kept by the runtime (an engine
// system), so each runtime starts with none and nothing outlives it.
#include <cstdint>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

class SingletonRegistry : public engine::EngineSystem {
public:
    static constexpr std::uint64_t NoMiss = ~std::uint64_t{0};

    struct Record {
        engine::Handle<engine::Component> instance;  // the manager Instance() answers with
        engine::Handle<engine::Component> created;   // the last manager of the type that came into play
        bool secondCreated = false;                  // another one came into play since the last search
        std::uint64_t made = 0;                      // managers of the type constructed so far, active or not
        std::uint64_t missedAt = NoMiss;             // `made` when the last search found nothing
    };

    /// The current runtime's registry (made on first use).
    static SingletonRegistry& Current();

    Record& Of(std::type_index type) { return _records[type]; }

private:
    std::unordered_map<std::type_index, Record> _records;
};
