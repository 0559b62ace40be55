#pragma once
// The SDK's install-attribution module: starts the attribution service in the attribution phase and reports the
// mediation module's ad revenue to it. Without consent the service still starts, with the player anonymised.
#include <string>

#include "engine/core/Component.h"
#include "monetization/sdk/IPexilThirdPartySdk.h"

class PexilAttributionModule : public engine::Component, public IPexilThirdPartySdk {
public:
    static constexpr const char* TemplateId = "Gx9iMF__f";
    /// The attribution service's names of the mediation services that earn the revenue.
    static constexpr const char* MediationNetworkId = "pexil_mediation";
    static constexpr const char* Mediation2NetworkId = "pexil_mediation2";

    std::string DpsTemplateIdOrName() const override { return TemplateId; }
    void Initialize(const PexilModuleInit& init) override;

    /// Ad revenue of the mediation service the game uses, and of a second one it does not.
    void AdRevenueEventMediation(const std::string& networkName, double revenue, const std::string& currency);
    void AdRevenueEventMediation2(const std::string& networkName, double revenue, const std::string& currency);

    // The attribution service's standard events (nothing in the game sends them yet).
    void SendEvent_LOGIN();
    void SendEvent_COMPLETE_REGISTRATION(const std::string& registrationMethod);
    void SendEvent_PURCHASE(const std::string& revenue, const std::string& currency, const std::string& quantity,
                            const std::string& contentId, const std::string& orderId, const std::string& receiptId);
    void SendEvent_LEVEL_ACHIEVED(const std::string& level, const std::string& score);
    void SendEvent_TUTORIAL_COMPLETION(const std::string& success, const std::string& tutorialId,
                                       const std::string& tutorialName);
    void SendEvent_SHARE(const std::string& description, const std::string& platform);
    void SendEvent_INVITE(const std::string& description);
    void SendEvent_BONUS_CLAIMED(const std::string& bonusType);

    bool HasConsent() const { return _hasConsent; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Log(const std::string& line) const;
    /// Listener texts may identify the player: they reach the log only in verbose runs.
    void LogListener(const std::string& line, const char* serviceTag, const std::string& text) const;
    void SendEvent_AD_REVENUE(const std::string& networkName, const char* mediationNetwork, double revenue,
                              const std::string& currency);

    bool _hasConsent = false;
    std::string _devKey;
    std::string _appId;
    bool _attributionGetConversionData = false;
};
