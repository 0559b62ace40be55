#pragma once
// The consent-management service's client: it knows which services the player agreed to, asks when it must,
// and keeps the answers.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ServiceClient.h"

namespace engine::services {

/// One service's consent as the consent service reports it.
struct ServiceConsent {
    std::string dataProcessor;  ///< the service's name
    std::string templateId;     ///< its id in the consent catalogue
    bool status = false;
    std::string version;
    bool isEssential = false;
};

class IConsentService : public ServiceClient {
public:
    using ReadyAction = std::function<void()>;
    using ErrorAction = std::function<void(const std::string&)>;
    using DismissAction = std::function<void(const std::vector<ServiceConsent>&)>;

    /// Starts the service; exactly one of the two actions follows, now or on a later frame.
    virtual void Initialize(const std::string& settingsId, ReadyAction onReady, ErrorAction onError) = 0;
    /// After the ready action: whether the player must still be asked.
    virtual bool IsConsentRequired() const = 0;
    /// Shows the first consent layer (the dialog); `onDismiss` receives the player's answers.
    virtual void ShowFirstLayer(DismissAction onDismiss) = 0;
    /// The stored answers.
    virtual std::vector<ServiceConsent> GetConsents() const = 0;
    /// The player's id at the consent service (a pseudonymous identifier: never log it).
    virtual std::string ControllerId() const = 0;
    /// The US privacy opt-out ("do not sell") flag.
    virtual bool UsPrivacyOptedOut() const = 0;
};

} // namespace engine::services
