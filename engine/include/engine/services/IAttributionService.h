#pragma once
// The install-attribution service's client, with its purchase connector and ad-revenue module.
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/ServiceClient.h"

namespace engine::services {

struct PurchaseConnectorOptions {
    std::string store = "Android";
    bool sandbox = false;
    bool autoLogInAppPurchases = true;
    bool autoLogSubscriptions = true;
    bool purchaseRevenueValidationCallbacks = true;
};

class IAttributionService : public ServiceClient {
public:
    using Parameters = std::map<std::string, std::string>;

    // Listener notifications; the conversion events only reach a client started with a listener. Their texts
    // may identify the player: log them only in verbose mode.
    Event<const std::string&> conversionDataSuccess;
    Event<const std::string&> conversionDataFail;
    Event<const std::string&> appOpenAttribution;
    Event<const std::string&> appOpenAttributionFailure;
    Event<const std::string&> purchaseRevenueValidationInfo;

    virtual void Initialize(const std::string& devKey, const std::string& appId, bool withConversionListener) = 0;
    virtual void SetDebug(bool debug) = 0;
    /// The player's id (pseudonymous: never log it).
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void AnonymizeUser(bool anonymize) = 0;
    virtual void BuildPurchaseConnector(const PurchaseConnectorOptions& options) = 0;
    virtual void StartObservingTransactions() = 0;
    virtual void StartAdRevenue() = 0;
    virtual void SetAdRevenueDebug(bool debug) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void LogAdRevenue(const std::string& networkName, const std::string& mediationNetwork, double revenue,
                              const std::string& currency, const Parameters& parameters) = 0;
    /// The service's own log, under a tag.
    virtual void Log(const std::string& tag, const std::string& text) = 0;
};

} // namespace engine::services
