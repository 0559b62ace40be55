#pragma once
// The consent service's local stand-in. Its answers live in the settings store (under `storeKey`, a JSON map
// of template id -> agreed, and the controller id under `storeKey` + "ControllerId"). When no answer is
// stored, the first layer either shows a dialog (drawn by the immediate-mode GUI: "Accept all" or
// "Essential only") or answers as configured; scripted failures serve the tests.
#include <string>
#include <vector>

#include "engine/services/IConsentService.h"
#include "engine/services/ServiceCallLog.h"

namespace engine::services {

enum class ConsentAnswer { Dialog, AcceptAll, DenyAll, Error, Never };

struct LocalConsentOptions {
    /// The services the player is asked about (their status is ignored: the answer sets it).
    std::vector<ServiceConsent> catalogue;
    ConsentAnswer answer = ConsentAnswer::AcceptAll;
    bool usPrivacyOptedOut = false;
    std::string storeKey = "ServicesConsent";
};

class LocalConsentService : public IConsentService {
public:
    static constexpr const char* AcceptText = "Accept all";
    static constexpr const char* DenyText = "Essential only";

    LocalConsentService(LocalConsentOptions options, ServiceCallLog* log);
    ~LocalConsentService() override;

    void Initialize(const std::string& settingsId, ReadyAction onReady, ErrorAction onError) override;
    bool IsConsentRequired() const override;
    void ShowFirstLayer(DismissAction onDismiss) override;
    std::vector<ServiceConsent> GetConsents() const override;
    std::string ControllerId() const override;
    bool UsPrivacyOptedOut() const override { return _options.usPrivacyOptedOut; }

private:
    void Answer(bool acceptAll, const DismissAction& onDismiss);
    void CloseDialog();

    LocalConsentOptions _options;
    ServiceCallLog* _log;
    int _dialogPass = 0;
};

} // namespace engine::services
