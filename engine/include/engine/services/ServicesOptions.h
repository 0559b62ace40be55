#pragma once
// Which client serves each outside service, and the local stand-ins' settings. "local" names the stand-in;
// a real adapter would add its own name.
#include <string>

#include "engine/services/IEventAnalyticsService.h"
#include "engine/services/LocalConsentService.h"
#include "engine/services/LocalMediationService.h"

namespace engine::services {

struct ServicesOptions {
    static constexpr const char* Local = "local";

    std::string consent = Local;
    std::string mediation = Local;
    std::string attribution = Local;
    std::string eventAnalytics = Local;
    std::string designAnalytics = Local;
    std::string social = Local;

    LocalConsentOptions localConsent;
    LocalMediationOptions localMediation;
    DependencyStatus localEventAnalyticsDependencies = DependencyStatus::Available;
    bool localSocialInitSucceeds = true;
};

} // namespace engine::services
