#pragma once
// The progression and design-event analytics service's client.
#include <string>

#include "engine/services/ServiceClient.h"

namespace engine::services {

enum class ProgressionStatus { Start, Complete, Fail };

class IDesignAnalyticsService : public ServiceClient {
public:
    virtual void SetEnabledEventSubmission(bool enabled) = 0;
    /// The player's id (pseudonymous: never log it).
    virtual void SetCustomId(const std::string& userId) = 0;
    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddDesignEvent(const std::string& eventId, double value) = 0;
};

} // namespace engine::services
