#pragma once
// The runtime's record of its scene-wide managers, one entry per manager type: which manager answers
// Instance(), the last one that came into play, and what the last search found. Kept by the runtime (an engine
// system), so each runtime starts with none and nothing outlives it.
//
// Managers are asked for on every frame by many components, so a record is found by a number each manager
// type draws once (Slot), and the current runtime's registry is remembered per thread: no type name is hashed.
#include <cstddef>
#include <cstdint>
#include <deque>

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

    SingletonRegistry() = default;
    ~SingletonRegistry() override;
    SingletonRegistry(const SingletonRegistry&) = delete;
    SingletonRegistry& operator=(const SingletonRegistry&) = delete;

    /// The current runtime's registry (made on first use).
    static SingletonRegistry& Current();
    /// A number of its own for a manager type (process wide, from 0): each type draws one, once.
    static std::size_t NewSlot();

    /// The record of the manager type holding `slot`. References stay valid while the registry lives.
    Record& Of(std::size_t slot) {
        if (slot >= _records.size()) _records.resize(slot + 1);
        return _records[slot];
    }

private:
    std::deque<Record> _records;  // by slot; a deque keeps the records in place as it grows
};
