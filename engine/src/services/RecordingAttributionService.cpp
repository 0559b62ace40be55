/*
 * Plays an attribution SDK by recording each call with its parameters under one service name,
 * without contacting a server itself. The calls are independent and no order is enforced, with one
 * link between them: Initialize remembers whether conversion data was asked for, and Start raises
 * a fixed answer if so.
 */
#include "engine/services/RecordingAttributionService.h"

namespace engine::services {

namespace {
constexpr const char* ServiceName = "attribution";

// Entries keep the order in which the container yields them.
std::vector<ServiceParam> ToParams(const IAttributionService::Parameters& parameters) {
    std::vector<ServiceParam> params;
    for (const auto& [name, value] : parameters) params.push_back({name, value});
    return params;
}
} // namespace

void RecordingAttributionService::Initialize(const std::string& devKey, const std::string& appId,
                                             bool withConversionListener) {
    // Kept for Start, the one place that reads it; a second Initialize overrides the earlier
    // choice.
    _listener = withConversionListener;
    // The developer key is a secret: only whether one was given is recorded.
    _log.Record(ServiceName, "Initialize",
                {{"devKeyGiven", !devKey.empty()}, {"appId", appId}, {"conversionListener", withConversionListener}});
}

void RecordingAttributionService::SetDebug(bool debug) { _log.Record(ServiceName, "SetDebug", {{"debug", debug}}); }

void RecordingAttributionService::SetCustomerUserId(const std::string& userId) {
    _log.Record(ServiceName, "SetCustomerUserId", {{"userId", userId}});
}

void RecordingAttributionService::AnonymizeUser(bool anonymize) {
    _log.Record(ServiceName, "AnonymizeUser", {{"anonymize", anonymize}});
}

// Nothing from the options is kept, so StartObservingTransactions behaves the same whether or not
// this was called.
void RecordingAttributionService::BuildPurchaseConnector(const PurchaseConnectorOptions& options) {
    _log.Record(ServiceName, "BuildPurchaseConnector",
                {{"store", options.store},
                 {"sandbox", options.sandbox},
                 {"autoLogInAppPurchases", options.autoLogInAppPurchases},
                 {"autoLogSubscriptions", options.autoLogSubscriptions},
                 {"validationCallbacks", options.purchaseRevenueValidationCallbacks}});
}

void RecordingAttributionService::StartObservingTransactions() { _log.Record(ServiceName, "StartObservingTransactions"); }
void RecordingAttributionService::StartAdRevenue() { _log.Record(ServiceName, "StartAdRevenue"); }
void RecordingAttributionService::SetAdRevenueDebug(bool debug) {
    _log.Record(ServiceName, "SetAdRevenueDebug", {{"debug", debug}});
}

void RecordingAttributionService::Start() {
    // Recorded before the event, so calls a handler makes appear after Start in the log.
    _log.Record(ServiceName, "Start");
    // Raised before Start returns and again on each further call, so handlers have to subscribe
    // first. The payload is the same each time: an organic install on its first launch.
    if (_listener) conversionDataSuccess.Raise(R"({"af_status":"Organic","is_first_launch":true})");
}

void RecordingAttributionService::SendEvent(const std::string& name, const Parameters& parameters) {
    std::vector<ServiceParam> params = ToParams(parameters);
    // The name goes in front of the caller's parameters: an event "win" with a parameter "level"
    // is recorded as event, level. A caller's own parameter called "event" would follow as a
    // second entry, not replace this one.
    params.insert(params.begin(), {"event", name});
    _log.Record(ServiceName, "SendEvent", std::move(params));
}

void RecordingAttributionService::LogAdRevenue(const std::string& networkName, const std::string& mediationNetwork,
                                               double revenue, const std::string& currency,
                                               const Parameters& parameters) {
    std::vector<ServiceParam> params = {{"networkName", networkName},
                                        {"mediationNetwork", mediationNetwork},
                                        {"revenue", revenue},
                                        {"currency", currency}};
    // The caller's extras follow the four fixed entries and are not merged with them, so a
    // repeated name appears twice. ToParams returns a temporary that lives until the loop ends, so
    // its elements can be moved from.
    for (ServiceParam& p : ToParams(parameters)) params.push_back(std::move(p));
    _log.Record(ServiceName, "LogAdRevenue", std::move(params));
}

void RecordingAttributionService::Log(const std::string& tag, const std::string& text) {
    _log.Record(ServiceName, "Log", {{"tag", tag}, {"text", text}});
}

} // namespace engine::services
