/*
 * Owns the six service clients and the call log they share. Make builds whichever clients are
 * absent, and every accessor calls it first, so a client can be used before Configure has run.
 * Configure stores new options, drops all clients and builds them again, while Update passes the
 * frame time to those that exist.
 */
#include "engine/services/Services.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/services/RecordingAttributionService.h"
#include "engine/services/RecordingDesignAnalyticsService.h"
#include "engine/services/RecordingEventAnalyticsService.h"
#include "engine/services/RecordingSocialService.h"

namespace engine::services {

namespace {

// Only the local stand-ins exist in this build.
void CheckName(const char* service, const std::string& name) {
    // An unknown name is only reported; Make builds the same client whatever the name.
    if (name != ServicesOptions::Local)
        Log::Error(std::string("[Services] ") + service + ": no client named '" + name + "', using the local stand-in");
}

} // namespace

Services& Services::Current() { return Runtime::Current().GetSystem<Services>(); }

Services::~Services() {
    // The event-analytics worker may still be recording into the call log.
    _eventAnalytics.reset();
}

// References obtained from the accessors before this call are dangling after it, so callers must
// fetch them again.
void Services::Configure(const ServicesOptions& options) {
    _options = options;
    // Applied to the stored copy after each assignment, so an override outlasts reconfiguration
    // with a different answer.
    if (_consentOverride) _options.localConsent.answer = *_consentOverride;
    // Goes first because its destructor joins the worker: a continuation still running finishes
    // while the other clients exist.
    _eventAnalytics.reset();
    _consent.reset();
    _mediation.reset();
    _attribution.reset();
    _designAnalytics.reset();
    _social.reset();
    CheckName("consent", options.consent);
    CheckName("mediation", options.mediation);
    CheckName("attribution", options.attribution);
    CheckName("eventAnalytics", options.eventAnalytics);
    CheckName("designAnalytics", options.designAnalytics);
    CheckName("social", options.social);
    // Runs after all the resets, since Make skips any client that is still there and would leave
    // it with its old options.
    Make();
}

// Safe to repeat: a filled slot is left alone, so changed options reach a client only once its
// slot has been reset.
void Services::Make() {
    if (!_consent) _consent = std::make_unique<LocalConsentService>(_options.localConsent, &_callLog);
    if (!_mediation) _mediation = std::make_unique<LocalMediationService>(_options.localMediation, &_callLog);
    if (!_attribution) _attribution = std::make_unique<RecordingAttributionService>(_callLog);
    if (!_eventAnalytics)
        _eventAnalytics = std::make_unique<RecordingEventAnalyticsService>(_callLog, _options.localEventAnalyticsDependencies);
    if (!_designAnalytics) _designAnalytics = std::make_unique<RecordingDesignAnalyticsService>(_callLog);
    if (!_social) _social = std::make_unique<RecordingSocialService>(_callLog, _options.localSocialInitSucceeds);
}

IConsentService& Services::Consent() {
    Make();
    return *_consent;
}
IMediationService& Services::Mediation() {
    Make();
    return *_mediation;
}
IAttributionService& Services::Attribution() {
    Make();
    return *_attribution;
}
IEventAnalyticsService& Services::EventAnalytics() {
    Make();
    return *_eventAnalytics;
}
IDesignAnalyticsService& Services::DesignAnalytics() {
    Make();
    return *_designAnalytics;
}
ISocialService& Services::Social() {
    Make();
    return *_social;
}

void Services::Update() {
    const float dt = Time::UnscaledDeltaTime();
    // The casts give the six different pointer types one common type, as the list needs. A null
    // pointer stays null and is skipped, so updating never creates a client.
    for (ServiceClient* client : {static_cast<ServiceClient*>(_consent.get()), static_cast<ServiceClient*>(_mediation.get()),
                                  static_cast<ServiceClient*>(_attribution.get()),
                                  static_cast<ServiceClient*>(_eventAnalytics.get()),
                                  static_cast<ServiceClient*>(_designAnalytics.get()), static_cast<ServiceClient*>(_social.get())})
        if (client) client->Update(dt);
}

} // namespace engine::services
