#pragma once
// The event-analytics service's client. Its dependency check completes on a worker thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ServiceCallLog.h"
#include "engine/services/ServiceClient.h"

namespace engine::services {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating };

const char* DependencyStatusName(DependencyStatus status);

class IEventAnalyticsService : public ServiceClient {
public:
    /// Checks and repairs the service's dependencies; `continuation` runs on a worker thread with the result.
    /// Only the calls below marked thread-safe may be made from it.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    /// The default application's handle (its name); thread-safe.
    virtual std::string DefaultApp() const = 0;
    // Thread-safe.
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// The player's id (pseudonymous: never log it).
    virtual void SetUserId(const std::string& userId) = 0;
    /// Parameters are texts, integers or floating point.
    virtual void LogEvent(const std::string& name, const std::vector<ServiceParam>& parameters) = 0;
};

} // namespace engine::services
