/*
 * Runs the consent step of the start-up and answers the SDK core's privacy questions from its
 * result. OnCreate puts the module's operations into the core's hooks and OnDestroy takes them
 * out. InitGdpr starts the service and waits until a callback has either stored the consents
 * through TakeConsents or set _failed; later lookups read that stored list, while the user id and
 * the CCPA flag are asked of the service at each call. In the editor the service is not touched
 * and the queries give fixed answers.
 */
#include "monetization/sdk/PexilConsentModule.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilText.h"

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
} // namespace

void PexilConsentModule::Log(const std::string& line) const { engine::Log::Info(GetGameObject().Name() + line); }

void PexilConsentModule::OnCreate() {
    Pexil::FuncPrivacyGdprPopup.Set(this, [this](engine::Transform& core) { return InitGdpr(core); });
    Pexil::FuncPrivacyGetConsentByDpsTemplateIdOrName.Set(
        this, [this](const std::string& id) { return GetConsentByTemplateIdOrName(id); });
    Pexil::FuncPrivacyGetUserId.Set(this, [this] { return GetUserId(); });
    Pexil::FuncPrivacyGetCcpaFlag.Set(this, [this] { return GetCcpaFlag(); });
    Pexil::FuncPrivacyGetCoppaFlag.Set(this, [this] { return GetCoppaFlag(); });
    Pexil::FuncPrivacyGetAttFlag.Set(this, [this] { return GetAttFlag(); });
    Pexil::FuncPrivacyReport.Set(this, [this] { return Report(); });
}

void PexilConsentModule::OnDestroy() {
    // Clear empties a slot only if this module still owns it, so a newer module that has replaced
    // the operation keeps its own.
    Pexil::FuncPrivacyGdprPopup.Clear(this);
    Pexil::FuncPrivacyGetConsentByDpsTemplateIdOrName.Clear(this);
    Pexil::FuncPrivacyGetUserId.Clear(this);
    Pexil::FuncPrivacyGetCcpaFlag.Clear(this);
    Pexil::FuncPrivacyGetCoppaFlag.Clear(this);
    Pexil::FuncPrivacyGetAttFlag.Clear(this);
    Pexil::FuncPrivacyReport.Clear(this);
}

void PexilConsentModule::TakeConsents(std::vector<engine::services::ServiceConsent> consents, const char* source) {
    _consents = std::move(consents);
    _source = source;
    // InitGdpr's wait watches this flag, so it is set after the list and its source are in place.
    _initializedGdpr = true;
}

engine::Routine PexilConsentModule::InitGdpr(engine::Transform& core) {
    // In the editor the routine ends with no consents stored and the source still "waiting";
    // GetConsentByTemplateIdOrName answers true there without reading the list.
    if (InEditor()) co_return;
    Log(".InitGdpr start");
    engine::services::IConsentService& service = engine::services::Services::Current().Consent();
    // Without a configuration asset the service is started with an empty settings id.
    const std::string settingsId = Pexil::PexilConfigObject ? Pexil::PexilConfigObject->consent_settingsId() : "";
    service.Initialize(
        settingsId,
        [this, &service] {
            Log(".InitGdpr the consent service is ready");
            if (service.IsConsentRequired()) {
                // Showing the dialog does not end the wait: _initializedGdpr stays false until the
                // player's answers arrive in this callback.
                service.ShowFirstLayer([this](const std::vector<engine::services::ServiceConsent>& answers) {
                    TakeConsents(answers, "dialog");
                    Log(".InitGdpr consents taken from the dialog");
                });
            } else {
                TakeConsents(service.GetConsents(), "cache");
                Log(".InitGdpr consents taken from the cache");
            }
        },
        [this](const std::string& message) {
            // An error must not end the start-up: the game goes on as without consent.
            engine::Log::Error(GetGameObject().Name() + ".InitGdpr the consent service failed: " + message +
                               "; going on without consent");
            // With an empty list each lookup outside the editor finds no match and returns false,
            // which is how a failure comes to mean no consent.
            _consents.clear();
            _source = "error";
            _failed = true;
        });
    // A callback may already have run inside Initialize, in which case the wait is skipped.
    if (!_initializedGdpr && !_failed) co_await engine::WaitUntil([this] { return _initializedGdpr || _failed; });
    if (_failed) co_return;
    // This comes after the failure exit, so after an error the client object keeps its old parent.
    if (engine::GameObject* client = gameObjectConsentService.Get()) client->GetTransform().SetParent(&core);
    Log(".InitGdpr end");
    if (engine::Log::IsVerbose())
        for (const auto& c : _consents)
            Log(".InitGdpr dataProcessor: " + c.dataProcessor + " , templateId: " + c.templateId +
                " , status: " + PexilText::Bool(c.status) + " , version: " + c.version +
                " , isEssential: " + PexilText::Bool(c.isEssential));
}

bool PexilConsentModule::GetConsentByTemplateIdOrName(const std::string& templateIdOrName) const {
    if (InEditor()) return true;
    bool result = false;
    // Either identifier matches, and the first hit decides: an entry with template id "t1", name
    // "Maps" and status true answers true to both "t1" and "Maps". An unknown name leaves the
    // result false.
    for (const auto& c : _consents) {
        if (c.templateId == templateIdOrName || c.dataProcessor == templateIdOrName) {
            result = c.status;
            break;
        }
    }
    if (engine::Log::IsVerbose())
        Log(".GetConsentByTemplateIdOrName templateIdOrName: " + templateIdOrName + " , result: " + PexilText::Bool(result));
    return result;
}

std::string PexilConsentModule::GetUserId() const {
    if (InEditor()) return "-1";
    std::string id = engine::services::Services::Current().Consent().ControllerId();
    // The id is personal data, so the log line gets only the redacted form while the caller gets
    // the full id.
    Log(std::string(".GetUserId result: ") + PexilText::Redacted(id));
    return id;
}

bool PexilConsentModule::GetCcpaFlag() const {
    if (InEditor()) return false;
    const bool flag = engine::services::Services::Current().Consent().UsPrivacyOptedOut();
    if (engine::Log::IsVerbose()) Log(std::string(".GetCcpaFlag result: ") + PexilText::Bool(flag));
    return flag;
}

bool PexilConsentModule::GetCoppaFlag() const {
    // The answer is a constant and does not depend on the service or the player.
    const bool flag = false;
    if (!InEditor()) Log(std::string(".GetCoppaFlag result: ") + PexilText::Bool(flag));
    return flag;
}

bool PexilConsentModule::GetAttFlag() const {
    if (InEditor()) return true;
    Log(std::string(".GetAttFlag result: ") + PexilText::Bool(_attStatus));
    return _attStatus;
}

engine::OrderedJson PexilConsentModule::Report() const {
    engine::OrderedJson report = engine::OrderedJson::object();
    report["source"] = _source;
    engine::OrderedJson services = engine::OrderedJson::object();
    // Entries are keyed by template id alone; the service names do not appear in the report.
    for (const auto& c : _consents) services[c.templateId] = c.status;
    report["services"] = std::move(services);
    return report;
}
