#pragma once
// The connection to the purchase store, one per runtime (so one per process in the game): a store adapter made
// after a scene reload uses the connection of the first one.
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/services/IStoreService.h"

class StoreConnection : public engine::EngineSystem {
public:
    static StoreConnection& Current();

    /// Hands over the store service (once; later calls keep the first).
    void Connect(std::shared_ptr<engine::services::IStoreService> store) {
        if (!_store) _store = std::move(store);
    }
    engine::services::IStoreService* Store() const { return _store.get(); }
    bool IsReady() const { return _store != nullptr && _ready; }
    void SetReady(bool ready) { _ready = ready; }

private:
    std::shared_ptr<engine::services::IStoreService> _store;
    bool _ready = false;
};
