/*
 * Connects the SDK core's attribution hooks to the engine's attribution service. Creation fills
 * three static slots and subscribes to the service's listener events. The core's attribution phase
 * then reaches Initialize through its slot, which settles consent and identity before starting the
 * service. Ad revenue arrives through the other two slots and passes through one shared sender,
 * while the standard events are direct calls that go straight to the service. In the editor
 * nothing is started or sent, though the hooks and subscriptions are still made.
 */
#include "monetization/sdk/PexilAttributionModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilText.h"

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
engine::services::IAttributionService& Service() { return engine::services::Services::Current().Attribution(); }
} // namespace

// Lines start with a dot because the object's name is put directly in front: an object named
// "Attribution" logs "Attribution.Initialize start".
void PexilAttributionModule::Log(const std::string& line) const { engine::Log::Info(GetGameObject().Name() + line); }

// The verbose check comes first, so in other runs the text reaches neither the game log nor the
// service's log. A null serviceTag means the text goes to the game log only.
void PexilAttributionModule::LogListener(const std::string& line, const char* serviceTag, const std::string& text) const {
    if (!engine::Log::IsVerbose()) return;
    Log(line + text);
    if (serviceTag != nullptr) Service().Log(serviceTag, text);
}

// The lambdas capture this, and the slots are static and outlive the component, so each
// registration here needs its counterpart in OnDestroy. Subscribing now, ahead of Initialize,
// means the listeners are in place before the service starts.
void PexilAttributionModule::OnCreate() {
    Pexil::ActionAttributionInit.Set(this, [this](const PexilModuleInit& init) { Initialize(init); });
    Pexil::ActionAttributionAdRevenueEventMediation2.Set(
        this, [this](const std::string& n, double r, const std::string& c) { AdRevenueEventMediation2(n, r, c); });
    Pexil::ActionAttributionAdRevenueEventMediation.Set(
        this, [this](const std::string& n, double r, const std::string& c) { AdRevenueEventMediation(n, r, c); });
    auto& service = Service();
    service.conversionDataSuccess.Subscribe(*this, [this](const std::string& data) { LogListener(".onConversionDataSuccess conversionData: ", nullptr, data); });
    service.conversionDataFail.Subscribe(*this, [this](const std::string& error) { LogListener(".onConversionDataFail error: ", nullptr, error); });
    service.appOpenAttribution.Subscribe(*this, [this](const std::string& data) { LogListener(".onAppOpenAttribution attributionData: ", nullptr, data); });
    service.appOpenAttributionFailure.Subscribe(*this, [this](const std::string& error) { LogListener(".onAppOpenAttributionFailure error: ", nullptr, error); });
    service.purchaseRevenueValidationInfo.Subscribe(*this, [this](const std::string& info) {
            LogListener(".didReceivePurchaseRevenueValidationInfo validationInfo: ",
                        "didReceivePurchaseRevenueValidationInfo", info);
        });
}

// Passing this limits the removal to what this module registered. The static slots can be cleared
// without a runtime, so that comes first; the service is looked up only while a runtime is
// current, because this may run during shutdown.
void PexilAttributionModule::OnDestroy() {
    Pexil::ActionAttributionInit.Clear(this);
    Pexil::ActionAttributionAdRevenueEventMediation2.Clear(this);
    Pexil::ActionAttributionAdRevenueEventMediation.Clear(this);
    if (!engine::Runtime::HasCurrent()) return;
    auto& service = Service();
    service.conversionDataSuccess.UnsubscribeOwner(this);
    service.conversionDataFail.UnsubscribeOwner(this);
    service.appOpenAttribution.UnsubscribeOwner(this);
    service.appOpenAttributionFailure.UnsubscribeOwner(this);
    service.purchaseRevenueValidationInfo.UnsubscribeOwner(this);
}

void PexilAttributionModule::Initialize(const PexilModuleInit& init) {
    if (InEditor()) return;
    Log(".Initialize start");
    auto& service = Service();
    // Read once and kept: a later change of consent does not alter _hasConsent or the identity
    // chosen below until Initialize runs again. In the editor the early return leaves it false.
    _hasConsent = init.getConsentByTemplateIdOrName(TemplateId);
    const auto& config = Pexil::PexilConfigObject;
    // Without a configuration object the start still goes ahead, with an empty key, conversion
    // data on and debug off. Conversion data is therefore true in that case, although the field
    // itself starts as false.
    _devKey = config ? config->attribution_devKey() : "";
    _attributionGetConversionData = config ? config->attribution_getConversionData() : true;
    const bool debug = config ? config->attribution_debugMode() : false;
    _appId.clear();

    service.Initialize(_devKey, _appId, _attributionGetConversionData);
    service.SetDebug(debug);
    // Exactly one of the two calls is made, and before service.Start(), so the service already has
    // the user id or the anonymous setting when it starts. The user id is not even requested
    // without consent.
    if (_hasConsent) service.SetCustomerUserId(init.getUserId());
    else service.AnonymizeUser(true);

    Log(".Initialize purchase connector start");
    engine::services::PurchaseConnectorOptions connector;
    connector.store = "Android";
    // The one debug switch from the configuration also selects the purchase sandbox, as well as
    // the debug modes of the service and of ad revenue.
    connector.sandbox = debug;
    connector.autoLogInAppPurchases = true;
    connector.autoLogSubscriptions = true;
    connector.purchaseRevenueValidationCallbacks = true;
    service.BuildPurchaseConnector(connector);
    service.StartObservingTransactions();
    Log(".Initialize purchase connector end");

    Log(".Initialize ad revenue start");
    service.StartAdRevenue();
    service.SetAdRevenueDebug(debug);
    Log(".Initialize ad revenue end");

    Log(".Initialize service start");
    service.Start();
    Log(".Initialize service end");
    Log(".Initialize end");
}

// The log line is written in the editor too; only the sending is held back there. PexilText::Float
// shapes the logged amount alone, and the service receives the original double.
void PexilAttributionModule::AdRevenueEventMediation(const std::string& networkName, double revenue,
                                                     const std::string& currency) {
    Log(".AdRevenueEventMediation networkName: " + networkName + " , revenue: " + PexilText::Float(revenue) +
        " , currency: " + currency);
    SendEvent_AD_REVENUE(networkName, MediationNetworkId, revenue, currency);
}

// Differs from AdRevenueEventMediation only in the mediation id, which tells the service which
// mediation earned the amount.
void PexilAttributionModule::AdRevenueEventMediation2(const std::string& networkName, double revenue,
                                                      const std::string& currency) {
    Log(".AdRevenueEventMediation2 networkName: " + networkName + " , revenue: " + PexilText::Float(revenue) +
        " , currency: " + currency);
    SendEvent_AD_REVENUE(networkName, Mediation2NetworkId, revenue, currency);
}

// Common end of both revenue hooks, so the editor check sits here once. Consent is not consulted
// again, since Initialize has already set the identity.
void PexilAttributionModule::SendEvent_AD_REVENUE(const std::string& networkName, const char* mediationNetwork,
                                                  double revenue, const std::string& currency) {
    if (InEditor()) return;
    Log(".SendEvent_AD_REVENUE start");
    Service().LogAdRevenue(networkName, mediationNetwork, revenue, currency, {});
    Log(".SendEvent_AD_REVENUE end");
}

// The event carries no parameters; the name alone is the message.
void PexilAttributionModule::SendEvent_LOGIN() {
    if (InEditor()) return;
    Log(".SendEvent_LOGIN");
    Service().SendEvent("login", {});
}

void PexilAttributionModule::SendEvent_COMPLETE_REGISTRATION(const std::string& registrationMethod) {
    if (InEditor()) return;
    Log(".SendEvent_COMPLETE_REGISTRATION registrationMethod: " + registrationMethod);
    Service().SendEvent("complete_registration", {{"registration_method", registrationMethod}});
}

// The values are passed on as given, with no parsing or arithmetic: revenue "4.99" with quantity
// "2" is sent as those two texts, not as 9.98. The caller does any formatting or totalling.
void PexilAttributionModule::SendEvent_PURCHASE(const std::string& revenue, const std::string& currency,
                                                const std::string& quantity, const std::string& contentId,
                                                const std::string& orderId, const std::string& receiptId) {
    if (InEditor()) return;
    // Order and receipt ids go to the service only.
    Log(".SendEvent_PURCHASE revenue: " + revenue + " , currency: " + currency + " , quantity: " + quantity +
        " , contentId: " + contentId);
    Service().SendEvent("purchase", {{"revenue", revenue},
                                     {"currency", currency},
                                     {"quantity", quantity},
                                     {"content_id", contentId},
                                     {"order_id", orderId},
                                     {"receipt_id", receiptId}});
}

// Both values are texts, so the caller converts numbers first: level "7" and score "1200" are sent
// as level=7 and score=1200.
void PexilAttributionModule::SendEvent_LEVEL_ACHIEVED(const std::string& level, const std::string& score) {
    if (InEditor()) return;
    Log(".SendEvent_LEVEL_ACHIEVED level: " + level + " , score: " + score);
    Service().SendEvent("level_achieved", {{"level", level}, {"score", score}});
}

// The success value is only data and nothing branches on it, so a call with "false" still sends a
// tutorial_completion event.
void PexilAttributionModule::SendEvent_TUTORIAL_COMPLETION(const std::string& success, const std::string& tutorialId,
                                                           const std::string& tutorialName) {
    if (InEditor()) return;
    Log(".SendEvent_TUTORIAL_COMPLETION success: " + success + " , tutorialId: " + tutorialId +
        " , tutorialName: " + tutorialName);
    Service().SendEvent("tutorial_completion",
                        {{"success", success}, {"tutorial_id", tutorialId}, {"tutorial_name", tutorialName}});
}

void PexilAttributionModule::SendEvent_SHARE(const std::string& description, const std::string& platform) {
    if (InEditor()) return;
    Log(".SendEvent_SHARE description: " + description + " , platform: " + platform);
    Service().SendEvent("share", {{"description", description}, {"platform", platform}});
}

void PexilAttributionModule::SendEvent_INVITE(const std::string& description) {
    if (InEditor()) return;
    Log(".SendEvent_INVITE description: " + description);
    Service().SendEvent("invite", {{"description", description}});
}

void PexilAttributionModule::SendEvent_BONUS_CLAIMED(const std::string& bonusType) {
    if (InEditor()) return;
    Log(".SendEvent_BONUS_CLAIMED bonusType: " + bonusType);
    Service().SendEvent("bonus_claimed", {{"bonus_type", bonusType}});
}
