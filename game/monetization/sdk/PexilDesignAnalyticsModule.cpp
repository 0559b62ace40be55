/*
 * Forwards the SDK core's level and custom events to the design-analytics service. OnCreate
 * subscribes to the core's lists and OnDestroy removes the entries under the same owner pointer.
 * Initialize passes the player's consent to the service before starting it; the event methods do
 * not check that consent or whether Initialize has run. In the editor each of these methods
 * returns before reaching the service.
 */
#include "monetization/sdk/PexilDesignAnalyticsModule.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilText.h"

using engine::services::ProgressionStatus;

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
// Looked up at each call rather than stored, so a call goes to the service set that is current at
// that moment.
engine::services::IDesignAnalyticsService& Service() { return engine::services::Services::Current().DesignAnalytics(); }
} // namespace

void PexilDesignAnalyticsModule::Log(const std::string& line) const { engine::Log::Info(GetGameObject().Name() + line); }

void PexilDesignAnalyticsModule::OnCreate() {
    Pexil::ActionsAnalyticsInit.Add(this, [this](const PexilModuleInit& init) { Initialize(init); });
    Pexil::ActionsAnalyticsLevelStart.Add(this, [this](int level) { LevelStart(level); });
    Pexil::ActionsAnalyticsLevelComplete.Add(this, [this](int level) { LevelComplete(level); });
    Pexil::ActionsAnalyticsLevelFail.Add(this, [this](int level) { LevelFail(level); });
    Pexil::ActionsAnalyticsCustomEvent.Add(this, [this](const std::string& key, float value) { CustomEvent(key, value); });
}

void PexilDesignAnalyticsModule::OnDestroy() {
    Pexil::ActionsAnalyticsInit.RemoveOwner(this);
    Pexil::ActionsAnalyticsLevelStart.RemoveOwner(this);
    Pexil::ActionsAnalyticsLevelComplete.RemoveOwner(this);
    Pexil::ActionsAnalyticsLevelFail.RemoveOwner(this);
    Pexil::ActionsAnalyticsCustomEvent.RemoveOwner(this);
}

void PexilDesignAnalyticsModule::Initialize(const PexilModuleInit& init) {
    if (InEditor()) return;
    Log(".Initialize start");
    auto& service = Service();
    // Both conditions must hold: a player who agreed to this template but has the CCPA flag set
    // still counts as without consent.
    _hasConsent = init.getConsentByTemplateIdOrName(TemplateId) && !init.getCcpaFlag();
    // Set before the service starts, and in both cases, so a refusal is passed on explicitly too.
    service.SetEnabledEventSubmission(_hasConsent);
    // The player's id is handed over only with consent.
    if (_hasConsent) service.SetCustomId(init.getUserId());
    service.Initialize();
    Log(".Initialize end");
}

void PexilDesignAnalyticsModule::LevelStart(int level) {
    if (InEditor()) return;
    Log(".LevelStart level: " + std::to_string(level));
    Service().AddProgressionEvent(ProgressionStatus::Start, std::to_string(level));
}

void PexilDesignAnalyticsModule::LevelComplete(int level) {
    if (InEditor()) return;
    Log(".LevelComplete level: " + std::to_string(level));
    Service().AddProgressionEvent(ProgressionStatus::Complete, std::to_string(level));
}

void PexilDesignAnalyticsModule::LevelFail(int level) {
    if (InEditor()) return;
    Log(".LevelFail level: " + std::to_string(level));
    Service().AddProgressionEvent(ProgressionStatus::Fail, std::to_string(level));
}

void PexilDesignAnalyticsModule::CustomEvent(const std::string& key, float value) {
    if (InEditor()) return;
    Log(".CustomEvent key: " + key + " , value: " + PexilText::Float(value));
    // NaN stands for "no value" and needs isnan, as it compares unequal even to itself. A value of
    // 0 is a real value and is sent with the event.
    if (std::isnan(value)) Service().AddDesignEvent(key);
    else Service().AddDesignEvent(key, static_cast<double>(value));
}
