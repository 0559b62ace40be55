/*
 * Connects the social service to the SDK's start-up: the module joins the socials phase when
 * created, and the phase then calls Initialize with the player's privacy answers. Initialize
 * either uses a service that is already running or starts it and waits for OnInitComplete; both
 * ways apply the privacy settings before the app is activated. Separately, the service's hide
 * callback freezes and restores the global time scale. In the editor Initialize returns at once,
 * so the service is never touched.
 */
#include "monetization/sdk/PexilSocialModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/sdk/Pexil.h"

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
engine::services::ISocialService& Service() { return engine::services::Services::Current().Social(); }
} // namespace

void PexilSocialModule::Log(const std::string& line) const { engine::Log::Info(GetGameObject().Name() + line); }

void PexilSocialModule::OnCreate() {
    // The lambda holds a bare this, so OnDestroy has to remove it again by owner.
    Pexil::ActionsSocialsInit.Add(this, [this](const PexilModuleInit& init) { Initialize(init); });
}

void PexilSocialModule::OnDestroy() { Pexil::ActionsSocialsInit.RemoveOwner(this); }

void PexilSocialModule::Initialize(const PexilModuleInit& init) {
    if (InEditor()) return;
    _funcPrivacyGetCcpaFlag = init.getCcpaFlag;
    // Consent is read once here and kept, while the CCPA getter is stored and asked only when the
    // settings are applied.
    _hasConsent = init.getConsentByTemplateIdOrName(TemplateId);
    auto& service = Service();
    // A service that is already up gets no second Init, so its completion callback cannot be
    // relied on and the same two steps run here.
    if (service.IsInitialized()) {
        ApplyPrivacySettings();
        service.ActivateApp();
        return;
    }
    // The service keeps these callbacks: they must not outlive the module.
    engine::Handle<PexilSocialModule> self(this);
    service.Init(
        [self] {
            if (PexilSocialModule* module = self.Get()) module->OnInitComplete();
        },
        [self](bool isGameShown) {
            if (PexilSocialModule* module = self.Get()) module->OnHideUnity(isGameShown);
        });
}

void PexilSocialModule::OnInitComplete() {
    auto& service = Service();
    if (!service.IsInitialized()) {
        engine::Log::Warning(GetGameObject().Name() + ".OnInitComplete the social service failed to initialise");
        return;
    }
    ApplyPrivacySettings();
    service.ActivateApp();
}

void PexilSocialModule::ApplyPrivacySettings() {
    auto& service = Service();
    // Without a getter, or with the flag false, no processing options are sent at all; automatic
    // event logging follows consent in either case.
    if (_funcPrivacyGetCcpaFlag && _funcPrivacyGetCcpaFlag()) service.SetDataProcessingOptions({"LDU"}, 1, 1000);
    service.SetAutoLogAppEventsEnabled(_hasConsent);
}

void PexilSocialModule::OnHideUnity(bool isGameShown) {
    if (!isGameShown) {
        // A repeated hide must not save the scale again, or the frozen 0 would replace it. With a
        // scale of 0.3, hide, hide, show ends at 0.3.
        if (_hidden) return;
        _hidden = true;
        _timeScaleBeforeHide = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    if (!_hidden) return;
    _hidden = false;
    engine::Time::SetTimeScale(_timeScaleBeforeHide);
}
