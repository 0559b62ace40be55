#pragma once
// The event-analytics service's local stand-in: records every call (from any thread) and runs its dependency
// check's continuation on a worker thread, as the real client does.
#include <thread>

#include "engine/services/IEventAnalyticsService.h"

namespace engine::services {

class RecordingEventAnalyticsService : public IEventAnalyticsService {
public:
    RecordingEventAnalyticsService(ServiceCallLog& log, DependencyStatus status = DependencyStatus::Available)
        : _log(log), _status(status) {}
    ~RecordingEventAnalyticsService() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    std::string DefaultApp() const override { return "[DEFAULT]"; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const std::vector<ServiceParam>& parameters) override;

    /// Waits for the worker (tests).
    void JoinWorker();

private:
    void Record(std::string call, std::vector<ServiceParam> params);

    ServiceCallLog& _log;
    DependencyStatus _status;
    std::thread _worker;
};

} // namespace engine::services
