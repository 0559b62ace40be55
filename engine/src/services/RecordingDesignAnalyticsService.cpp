/*
 * Turns design-analytics calls into entries in the call log, under one fixed service name. The
 * methods shown send nothing and keep no results, so the log entry is a call's only effect.
 */
#include "engine/services/RecordingDesignAnalyticsService.h"

namespace engine::services {

namespace {
constexpr const char* ServiceName = "designAnalytics";

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the listed cases, such as an integer cast to the enum.
    return "Unknown";
}
} // namespace

void RecordingDesignAnalyticsService::SetEnabledEventSubmission(bool enabled) {
    _log.Record(ServiceName, "SetEnabledEventSubmission", {{"enabled", enabled}});
}

void RecordingDesignAnalyticsService::SetCustomId(const std::string& userId) {
    _log.Record(ServiceName, "SetCustomId", {{"userId", userId}});
}

void RecordingDesignAnalyticsService::Initialize() { _log.Record(ServiceName, "Initialize"); }

void RecordingDesignAnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    _log.Record(ServiceName, "AddProgressionEvent",
                {{"status", std::string(StatusName(status))}, {"progression", progression}});
}

void RecordingDesignAnalyticsService::AddDesignEvent(const std::string& eventId) {
    _log.Record(ServiceName, "AddDesignEvent", {{"event", eventId}});
}

void RecordingDesignAnalyticsService::AddDesignEvent(const std::string& eventId, double value) {
    // Both overloads log under the same call name, so only the presence of "value" tells them
    // apart in the log.
    _log.Record(ServiceName, "AddDesignEvent", {{"event", eventId}, {"value", value}});
}

} // namespace engine::services
