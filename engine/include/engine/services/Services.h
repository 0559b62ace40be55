#pragma once
// The outside services' clients of the current runtime. Configure picks each client by name; a client asked for
// before Configure is the local stand-in with default settings. Tests may install their own clients. The
// stand-ins are advanced once per frame with the real frame time, so they keep running while a menu slows the
// game's time.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/services/IAttributionService.h"
#include "engine/services/IConsentService.h"
#include "engine/services/IDesignAnalyticsService.h"
#include "engine/services/IEventAnalyticsService.h"
#include "engine/services/IMediationService.h"
#include "engine/services/ISocialService.h"
#include "engine/services/ServiceCallLog.h"
#include "engine/services/ServicesOptions.h"

namespace engine::services {

class Services : public EngineSystem {
public:
    static Services& Current();
    ~Services() override;
    int Order() const override { return -50; }
    void Update() override;

    /// Makes every client anew from the options. A client name this build does not know is logged and served
    /// by the local stand-in.
    void Configure(const ServicesOptions& options);
    const ServicesOptions& Options() const { return _options; }
    /// The local consent stand-in answers this way whatever the configuration says (the app's --consent).
    void SetConsentAnswerOverride(std::optional<ConsentAnswer> answer) { _consentOverride = answer; }

    IConsentService& Consent();
    IMediationService& Mediation();
    IAttributionService& Attribution();
    IEventAnalyticsService& EventAnalytics();
    IDesignAnalyticsService& DesignAnalytics();
    ISocialService& Social();

    void SetConsent(std::unique_ptr<IConsentService> client) { _consent = std::move(client); }
    void SetMediation(std::unique_ptr<IMediationService> client) { _mediation = std::move(client); }
    void SetAttribution(std::unique_ptr<IAttributionService> client) { _attribution = std::move(client); }
    void SetEventAnalytics(std::unique_ptr<IEventAnalyticsService> client) { _eventAnalytics = std::move(client); }
    void SetDesignAnalytics(std::unique_ptr<IDesignAnalyticsService> client) { _designAnalytics = std::move(client); }
    void SetSocial(std::unique_ptr<ISocialService> client) { _social = std::move(client); }

    /// Every call the stand-ins received.
    ServiceCallLog& CallLog() { return _callLog; }

private:
    void Make();

    ServicesOptions _options;
    std::optional<ConsentAnswer> _consentOverride;
    ServiceCallLog _callLog;
    std::unique_ptr<IConsentService> _consent;
    std::unique_ptr<IMediationService> _mediation;
    std::unique_ptr<IAttributionService> _attribution;
    std::unique_ptr<IEventAnalyticsService> _eventAnalytics;
    std::unique_ptr<IDesignAnalyticsService> _designAnalytics;
    std::unique_ptr<ISocialService> _social;
};

} // namespace engine::services
