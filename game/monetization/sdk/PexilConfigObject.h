#pragma once
// The SDK configuration asset: every service setting (keys, tokens, ad-unit ids, app ids, the services'
// configuration texts) and four remote-config switches. Each field `_x` is read as x() and written as x(value).
// Keys and tokens are secrets: the shipped content holds them empty, a local file outside the repository fills
// them (PexilSdkContent), and no code logs them.
#include <string>
#include <utility>

#include "monetization/sdk/PexilConfig.h"
#include "monetization/sdk/PexilConfigFields.h"
#include "monetization/sdk/PexilRemoteConfigValue.h"

class PexilConfigObject {
public:
    // The remote-config keys, each naming its service and its setting.
    static constexpr const char* ConsentDebugModeKey = "consent_debugMode";
    static constexpr const char* InstallTrackerDebugModeKey = "installTracker_debugMode";
    static constexpr const char* AttributionGetConversionDataKey = "attribution_getConversionData";
    static constexpr const char* AttributionDebugModeKey = "attribution_debugMode";

#define PEXIL_CONFIG_STRING(name)                                   \
    const std::string& name() const { return _##name; }             \
    void name(std::string value) { _##name = std::move(value); }
#define PEXIL_CONFIG_BOOL(name)                                     \
    bool name() const { return _##name; }                           \
    void name(bool value) { _##name = value; }
    PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL

    bool consent_debugMode() const { return _consent_debugMode.Value; }
    void consent_debugMode(bool value) { _consent_debugMode.Value = value; }
    bool installTracker_debugMode() const { return _installTracker_debugMode.Value; }
    void installTracker_debugMode(bool value) { _installTracker_debugMode.Value = value; }
    bool attribution_getConversionData() const { return _attribution_getConversionData.Value; }
    void attribution_getConversionData(bool value) { _attribution_getConversionData.Value = value; }
    bool attribution_debugMode() const { return _attribution_debugMode.Value; }
    void attribution_debugMode(bool value) { _attribution_debugMode.Value = value; }

    const PexilRemoteConfigBool& RemoteConsentDebugMode() const { return _consent_debugMode; }
    const PexilRemoteConfigBool& RemoteInstallTrackerDebugMode() const { return _installTracker_debugMode; }
    const PexilRemoteConfigBool& RemoteAttributionGetConversionData() const { return _attribution_getConversionData; }
    const PexilRemoteConfigBool& RemoteAttributionDebugMode() const { return _attribution_debugMode; }

    /// Every plain field; the three switches as optional switches holding their value.
    PexilConfig ToPexilConfig() const;
    /// Every key back; a switch without a value becomes false.
    void FromPexilConfig(const PexilConfig& config);
    /// Every text empty and the three plain switches false; the remote-config values keep theirs.
    void Clear();

private:
#define PEXIL_CONFIG_STRING(name) std::string _##name;
#define PEXIL_CONFIG_BOOL(name) bool _##name = false;
    PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL
    PexilRemoteConfigBool _consent_debugMode{ConsentDebugModeKey, false};
    PexilRemoteConfigBool _installTracker_debugMode{InstallTrackerDebugModeKey, false};
    PexilRemoteConfigBool _attribution_getConversionData{AttributionGetConversionDataKey, true};
    PexilRemoteConfigBool _attribution_debugMode{AttributionDebugModeKey, false};
};
