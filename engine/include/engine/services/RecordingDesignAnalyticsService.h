/*
 * Implements the design-analytics interface by handing calls to a borrowed ServiceCallLog, which
 * must outlive it, and keeps no state of its own.
 */
#pragma once
// The design-analytics service's local stand-in: records every call.
#include "engine/services/IDesignAnalyticsService.h"
#include "engine/services/ServiceCallLog.h"

namespace engine::services {

class RecordingDesignAnalyticsService : public IDesignAnalyticsService {
public:
    explicit RecordingDesignAnalyticsService(ServiceCallLog& log) : _log(log) {}

    void SetEnabledEventSubmission(bool enabled) override;
    void SetCustomId(const std::string& userId) override;
    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddDesignEvent(const std::string& eventId) override;
    // A separate overload, not a default argument, so an event without a value stays distinct from
    // one with 0.
    void AddDesignEvent(const std::string& eventId, double value) override;

private:
    ServiceCallLog& _log;
};

} // namespace engine::services
