/*
 * Implements the attribution interface on top of a borrowed ServiceCallLog, so what the game asked
 * for can be read back afterwards in call order. Besides the log, its only state is one flag about
 * the conversion listener.
 */
#pragma once
// The attribution service's local stand-in: records every call. Started with a listener, it reports organic
// conversion data when it starts.
#include "engine/services/IAttributionService.h"
#include "engine/services/ServiceCallLog.h"

namespace engine::services {

class RecordingAttributionService : public IAttributionService {
public:
    explicit RecordingAttributionService(ServiceCallLog& log) : _log(log) {}

    void Initialize(const std::string& devKey, const std::string& appId, bool withConversionListener) override;
    void SetDebug(bool debug) override;
    void SetCustomerUserId(const std::string& userId) override;
    void AnonymizeUser(bool anonymize) override;
    void BuildPurchaseConnector(const PurchaseConnectorOptions& options) override;
    void StartObservingTransactions() override;
    void StartAdRevenue() override;
    void SetAdRevenueDebug(bool debug) override;
    void Start() override;
    void SendEvent(const std::string& name, const Parameters& parameters) override;
    void LogAdRevenue(const std::string& networkName, const std::string& mediationNetwork, double revenue,
                      const std::string& currency, const Parameters& parameters) override;
    void Log(const std::string& tag, const std::string& text) override;

private:
    // Borrowed, not owned: the log must outlive this object. Services declares its log before its
    // clients, so they are destroyed first.
    ServiceCallLog& _log;
    // False until set, so a service that was never initialised counts as having no listener.
    bool _listener = false;
};

} // namespace engine::services
