#pragma once
// The social network's local stand-in: records every call; Init succeeds at once unless told otherwise.
// HideGame stands in for the service's own screens covering the game.
#include "engine/services/ISocialService.h"
#include "engine/services/ServiceCallLog.h"

namespace engine::services {

class RecordingSocialService : public ISocialService {
public:
    RecordingSocialService(ServiceCallLog& log, bool initSucceeds = true) : _log(log), _initSucceeds(initSucceeds) {}

    bool IsInitialized() const override { return _initialized; }
    void Init(InitAction onInit, HideAction onHide) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
    void ActivateApp() override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;

    /// Calls the hide action: false when the service's screen covers the game, true when it goes.
    void SimulateGameShown(bool isGameShown);

private:
    ServiceCallLog& _log;
    bool _initSucceeds;
    bool _initialized = false;
    HideAction _onHide;
};

} // namespace engine::services
