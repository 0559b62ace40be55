/*
 * Logs event-analytics calls and answers the dependency check from a worker thread with a stored
 * status. At most one worker exists at a time: it is joined before the next one starts and again
 * on destruction.
 */
#include "engine/services/RecordingEventAnalyticsService.h"

#include <utility>

namespace engine::services {

namespace {
constexpr const char* ServiceName = "eventAnalytics";
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    }
    return "Unknown";
}

// Destroying a std::thread that is still joinable ends the program, so destruction waits here
// until a running continuation returns.
RecordingEventAnalyticsService::~RecordingEventAnalyticsService() { JoinWorker(); }

// Must not run on the worker itself, that is, from inside a continuation, because a thread cannot
// join itself.
void RecordingEventAnalyticsService::JoinWorker() {
    if (_worker.joinable()) _worker.join();
}

void RecordingEventAnalyticsService::Record(std::string call, std::vector<ServiceParam> params) {
    _log.Record(ServiceName, std::move(call), std::move(params));
}

void RecordingEventAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Logged before the worker starts, so this entry precedes whatever the continuation logs.
    Record("CheckAndFixDependenciesAsync", {});
    JoinWorker();
    // The continuation and status are captured by value, so the worker reads no members of this
    // object.
    _worker = std::thread([continuation = std::move(continuation), status = _status] {
        if (continuation) continuation(status);
    });
}

void RecordingEventAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Record("SetUserProperty", {{"name", name}, {"value", value}});
}

void RecordingEventAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void RecordingEventAnalyticsService::SetUserId(const std::string& userId) { Record("SetUserId", {{"userId", userId}}); }

void RecordingEventAnalyticsService::LogEvent(const std::string& name, const std::vector<ServiceParam>& parameters) {
    std::vector<ServiceParam> params = parameters;
    // The event name goes first, so ServiceCall::Param("event") finds it even if the caller passes
    // a parameter of that name.
    params.insert(params.begin(), {"event", name});
    Record("LogEvent", std::move(params));
}

} // namespace engine::services
