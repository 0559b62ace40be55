#pragma once
// The SDK's consent module: in the privacy phase it starts the consent service and, when the player has not yet
// answered, shows its dialog; afterwards it answers every other module's consent questions for the run.
//
// The answers and the player's id are personal data: at the default log level no line carries an answer or
// the id (verbose runs show the answers; the id is never written).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonSerializer.h"
#include "engine/services/IConsentService.h"

class PexilConsentModule : public engine::Component {
public:
    /// The consent service's client object, when it has one (moved under the core once consent is known).
    engine::Handle<engine::GameObject> gameObjectConsentService;
    /// The tracking-permission component's object (no dialog of it is shown).
    engine::Handle<engine::GameObject> gameObjectAtt;

    /// The privacy phase's routine: ends once the consents are known, or at once after a service error (then
    /// nobody has consent).
    engine::Routine InitGdpr(engine::Transform& core);
    /// The status of the first consent whose template id or service name equals `templateIdOrName`; false when
    /// none does.
    bool GetConsentByTemplateIdOrName(const std::string& templateIdOrName) const;
    std::string GetUserId() const;
    bool GetCcpaFlag() const;
    bool GetCoppaFlag() const;
    bool GetAttFlag() const;

    const std::vector<engine::services::ServiceConsent>& Consents() const { return _consents; }
    /// {"source": "waiting" | "cache" | "dialog" | "error", "services": {template id: agreed}}.
    engine::OrderedJson Report() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Log(const std::string& line) const;
    void TakeConsents(std::vector<engine::services::ServiceConsent> consents, const char* source);

    bool _initializedGdpr = false;
    bool _initializedAtt = false;  // no tracking-permission dialog is shown
    bool _attStatus = false;
    bool _failed = false;
    std::string _source = "waiting";
    std::vector<engine::services::ServiceConsent> _consents;
};
