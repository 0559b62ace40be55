/*
 * Logs social calls and stands in for the callbacks of a real client. Init answers before it
 * returns, while the hide handler is stored until SimulateGameShown fires it.
 */
#include "engine/services/RecordingSocialService.h"

#include <utility>

namespace engine::services {

namespace {
constexpr const char* ServiceName = "social";
}

void RecordingSocialService::Init(InitAction onInit, HideAction onHide) {
    _log.Record(ServiceName, "Init");
    _onHide = std::move(onHide);
    // Set before the callback, which can then already see the outcome. The callback runs on
    // failure too, so being called does not mean success.
    _initialized = _initSucceeds;
    if (onInit) onInit();
}

void RecordingSocialService::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    std::string joined;
    // The options {"a", "b"} become "a,b", and an empty list gives an empty string.
    for (const std::string& o : options) joined += (joined.empty() ? "" : ",") + o;
    _log.Record(ServiceName, "SetDataProcessingOptions",
                {{"options", joined}, {"country", std::int64_t{country}}, {"state", std::int64_t{state}}});
}

void RecordingSocialService::ActivateApp() { _log.Record(ServiceName, "ActivateApp"); }

void RecordingSocialService::SetAutoLogAppEventsEnabled(bool enabled) {
    _log.Record(ServiceName, "SetAutoLogAppEventsEnabled", {{"enabled", enabled}});
}

void RecordingSocialService::SimulateGameShown(bool isGameShown) {
    if (_onHide) _onHide(isGameShown);
}

} // namespace engine::services
