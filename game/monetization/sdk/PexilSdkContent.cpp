/*
 * Builds the SDK's configuration and service options from a JSON content file, then lays a
 * separate keys file over them. Load drives both steps: FromJson fills the whole structure, and
 * ApplyKeys afterwards changes only the keys it finds, so the keys file wins. Problems are
 * gathered in one list and logged at the end, and the content is returned even then, with whatever
 * could be read.
 */
#include "monetization/sdk/PexilSdkContent.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"

namespace {

using engine::services::AdScript;
using engine::services::ConsentAnswer;
using engine::services::DependencyStatus;

// The position of a name is cast straight to ConsentAnswer, so this list must keep the enum's
// order: "deny" is index 2 and becomes the enumerator with value 2.
constexpr std::string_view AnswerNames[] = {"dialog", "accept", "deny", "error", "never"};
// Tied to AdScript in the same way; a new script needs its name at the matching position.
constexpr std::string_view ScriptNames[] = {"ready", "loadFailure", "showFailure", "closedBeforeReward", "neverAnswers"};

// An absent field and an unrecognised name both give the fallback. The negative index has to be
// caught before the cast, as it matches no enumerator.
ConsentAnswer ReadAnswer(engine::ContentReader& reader, const char* field, ConsentAnswer fallback) {
    if (!reader.Has(field)) return fallback;
    const int index = reader.EnumValue(field, AnswerNames);
    return index < 0 ? fallback : static_cast<ConsentAnswer>(index);
}

// Falls back to Ready, not to the option's present value, so leaving a script out of the file
// resets it.
AdScript ReadScript(engine::ContentReader& reader, const char* field) {
    if (!reader.Has(field)) return AdScript::Ready;
    const int index = reader.EnumValue(field, ScriptNames);
    return index < 0 ? AdScript::Ready : static_cast<AdScript>(index);
}

// The result does not depend on the file: another name adds an error and the local client is used
// all the same.
std::string ReadClient(engine::ContentReader& reader, const char* field) {
    std::string name = reader.String(field, engine::services::ServicesOptions::Local);
    if (name != engine::services::ServicesOptions::Local) reader.AddError(field, "this build has only the \"local\" client");
    return engine::services::ServicesOptions::Local;
}

} // namespace

PexilSdkContent PexilSdkContent::Load(bool windowed) {
    PexilSdkContent content;
    std::vector<std::string> errors;
    // If the file cannot be loaded, content keeps its defaults and the keys below are still
    // applied to them.
    engine::ContentResult file = engine::ContentLoader::LoadJson(FileName);
    if (!file.ok) errors.push_back(file.error);
    else FromJson(file.value, FileName, windowed, content, errors);

    const std::string keysPath = KeysFilePath();
    std::error_code ec;
    if (!keysPath.empty() && std::filesystem::is_regular_file(keysPath, ec)) {
        // A keys file inside the shipped content would ship its secrets: it is refused.
        const auto contentDir = std::filesystem::weakly_canonical(engine::ContentLoader::Directory(), ec);
        // Both paths are made canonical first, so that links and ".." parts cannot hide where the
        // file lies. With content in /game/content, a file /game/content/keys.json gives
        // "keys.json" and is refused, while /game/keys.json gives "../keys.json" and is read.
        const auto keysFile = std::filesystem::weakly_canonical(keysPath, ec);
        const auto relative = keysFile.lexically_relative(contentDir);
        if (!relative.empty() && *relative.begin() != "..") {
            errors.push_back(keysPath + ": the SDK keys file lies inside the content folder; it is not read");
        } else {
            std::ifstream in(keysPath, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Exceptions are switched off, so malformed text comes back as a discarded value,
            // which the next test reports.
            engine::OrderedJson keys = engine::OrderedJson::parse(text.str(), nullptr, false);
            // ApplyKeys returns false if even one key is wrong, so the success line is then left
            // out although the good keys have been applied. The log gets the path, not the values.
            if (keys.is_discarded() || !keys.is_object()) errors.push_back(keysPath + ": expected a JSON object of SDK keys");
            else if (ApplyKeys(keys, keysPath, *content.config, errors)) engine::Log::Info("SDK keys read from " + keysPath);
        }
    }
    for (const std::string& line : errors) engine::Log::Error(line);
    return content;
}

// Only a file that is not an object stops the reading early. Otherwise a bad field is noted and
// the rest is still read into out, so a false result can leave out partly filled.
bool PexilSdkContent::FromJson(const engine::OrderedJson& file, const std::string& fileName, bool windowed,
                               PexilSdkContent& out, std::vector<std::string>& errors) {
    if (!file.is_object()) {
        errors.push_back(fileName + ": expected a JSON object");
        return false;
    }
    engine::ContentReader reader(file, fileName);
    PexilConfigObject& config = *out.config;
    {
        engine::ContentReader fields = reader.Child("config");
// PEXIL_CONFIG_FIELDS expands one of these two macros per field, so the JSON name is the setter's
// name. A field missing from the file is set to the default given here, not left as it was.
#define PEXIL_CONFIG_STRING(name) config.name(fields.String(#name, ""));
#define PEXIL_CONFIG_BOOL(name) config.name(fields.Bool(#name, false));
        PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL
        fields.RejectUnknownFields();
    }
    {
        engine::ContentReader remote = reader.Child("remoteConfig");
        // Read after "config", with the present value as default: a key given here overrides that
        // section, and an absent one changes nothing.
        config.consent_debugMode(remote.Bool(PexilConfigObject::ConsentDebugModeKey, config.consent_debugMode()));
        config.installTracker_debugMode(
            remote.Bool(PexilConfigObject::InstallTrackerDebugModeKey, config.installTracker_debugMode()));
        config.attribution_getConversionData(
            remote.Bool(PexilConfigObject::AttributionGetConversionDataKey, config.attribution_getConversionData()));
        config.attribution_debugMode(remote.Bool(PexilConfigObject::AttributionDebugModeKey, config.attribution_debugMode()));
        remote.RejectUnknownFields();
    }
    out.privacyTimeoutSeconds = reader.Float("privacyTimeoutSeconds", out.privacyTimeoutSeconds, engine::ContentLimit::Above(0));
    out.phaseTimeoutSeconds = reader.Float("phaseTimeoutSeconds", out.phaseTimeoutSeconds, engine::ContentLimit::Above(0));

    engine::services::ServicesOptions& services = out.services;
    {
        engine::ContentReader clients = reader.Child("clients");
        services.consent = ReadClient(clients, "consent");
        services.mediation = ReadClient(clients, "mediation");
        services.attribution = ReadClient(clients, "attribution");
        services.eventAnalytics = ReadClient(clients, "eventAnalytics");
        services.designAnalytics = ReadClient(clients, "designAnalytics");
        services.social = ReadClient(clients, "social");
        clients.RejectUnknownFields();
    }
    // The file's list replaces the built-in catalogue instead of adding to it, so a file without
    // this list leaves the catalogue empty.
    services.localConsent.catalogue.clear();
    for (engine::ContentReader& entry : reader.Array("consentCatalogue")) {
        engine::services::ServiceConsent consent;
        consent.templateId = entry.StringRequired("templateId");
        consent.dataProcessor = entry.StringRequired("dataProcessor");
        consent.version = entry.String("version", "1.0.0");
        consent.isEssential = entry.Bool("isEssential", false);
        entry.RejectUnknownFields();
        // Compares with each entry read so far. A repeated id is reported but the entry is still
        // added, so of three equal ids the second is reported once and the third twice.
        for (const auto& earlier : services.localConsent.catalogue)
            if (earlier.templateId == consent.templateId) entry.AddError("templateId", "appears twice");
        services.localConsent.catalogue.push_back(std::move(consent));
    }
    {
        engine::ContentReader local = reader.Child("localConsent");
        // Both answers are read whichever one is used, so that a mistake in either shows up in
        // both modes and RejectUnknownFields knows both names. With windowed false and no
        // "headlessAnswer", the answer is AcceptAll.
        const ConsentAnswer window = ReadAnswer(local, "windowAnswer", ConsentAnswer::Dialog);
        const ConsentAnswer headless = ReadAnswer(local, "headlessAnswer", ConsentAnswer::AcceptAll);
        services.localConsent.answer = windowed ? window : headless;
        services.localConsent.usPrivacyOptedOut = local.Bool("usPrivacyOptedOut", false);
        local.RejectUnknownFields();
    }
    {
        engine::ContentReader local = reader.Child("localMediation");
        auto& m = services.localMediation;
        // The present values serve as defaults here, so the file needs to name only what it
        // changes. The two delays may be zero, but an ad's own duration must be above it.
        m.initSeconds = local.Float("initSeconds", m.initSeconds, engine::ContentLimit::AtLeast(0));
        m.loadSeconds = local.Float("loadSeconds", m.loadSeconds, engine::ContentLimit::AtLeast(0));
        m.adSeconds = local.Float("adSeconds", m.adSeconds, engine::ContentLimit::Above(0));
        m.banner = ReadScript(local, "banner");
        m.interstitial = ReadScript(local, "interstitial");
        m.rewarded = ReadScript(local, "rewarded");
        m.networkName = local.String("networkName", m.networkName);
        m.revenuePerImpression = local.Float("revenuePerImpression", static_cast<float>(m.revenuePerImpression),
                                             engine::ContentLimit::AtLeast(0));
        m.rewardAmount = local.Int("rewardAmount", m.rewardAmount, engine::ContentLimit::AtLeast(0));
        m.rewardLabel = local.String("rewardLabel", m.rewardLabel);
        local.RejectUnknownFields();
    }
    {
        engine::ContentReader local = reader.Child("localEventAnalytics");
        // Index 1 is "missing"; "available" and an unrecognised name both end as Available.
        // Without the field the option keeps its preset value.
        if (local.Has("dependencies"))
            services.localEventAnalyticsDependencies = local.EnumValue("dependencies", {"available", "missing"}) == 1
                                                           ? DependencyStatus::UnavailableMissing
                                                           : DependencyStatus::Available;
        local.RejectUnknownFields();
    }
    {
        engine::ContentReader local = reader.Child("localSocial");
        services.localSocialInitSucceeds = local.Bool("initSucceeds", true);
        local.RejectUnknownFields();
    }
    // Has to follow the last section: a field counts as known only once it has been asked for. The
    // errors are copied out after it so that its own are included.
    reader.RejectUnknownFields();
    for (const std::string& e : reader.Errors()) errors.push_back(e);
    return reader.Ok();
}

bool PexilSdkContent::ApplyKeys(const engine::OrderedJson& keys, const std::string& fileName,
                                PexilConfigObject& config, std::vector<std::string>& errors) {
    bool ok = true;
    // Walks the file's keys, not the known fields, so a field the file leaves out keeps the value
    // FromJson gave it.
    for (const auto& [key, value] : keys.items()) {
        bool known = false;
// Expands to one test per text field. A value of the wrong type, such as 5 for a text, sets ok to
// false and leaves that field unchanged, and the loop goes on to the next key.
#define PEXIL_CONFIG_STRING(name)                                                            \
    if (key == #name) {                                                                     \
        known = true;                                                                       \
        if (value.is_string()) config.name(value.get<std::string>());                       \
        else errors.push_back(fileName + ": " + key + ": expected a text"), ok = false;     \
    }
#define PEXIL_CONFIG_BOOL(name)                                                              \
    if (key == #name) {                                                                     \
        known = true;                                                                       \
        if (value.is_boolean()) config.name(value.get<bool>());                             \
        else errors.push_back(fileName + ": " + key + ": expected true or false"), ok = false; \
    }
        PEXIL_CONFIG_FIELDS(PEXIL_CONFIG_STRING, PEXIL_CONFIG_BOOL)
#undef PEXIL_CONFIG_STRING
#undef PEXIL_CONFIG_BOOL
        if (!known) {
            errors.push_back(fileName + ": " + key + ": not an SDK configuration key");
            ok = false;
        }
    }
    return ok;
}

// The first variable that is set and not empty decides the path; whether the file exists is not
// checked here. If KeysVariable names a missing file, the other two places are not tried and Load
// goes on without keys.
std::string PexilSdkContent::KeysFilePath() {
    if (const char* path = std::getenv(KeysVariable); path != nullptr && *path != '\0') return path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
        return std::string(config) + "/stranded-squad/sdk-keys.json";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.config/stranded-squad/sdk-keys.json";
    // An empty path tells Load that there is no place to look, and it skips the keys step without
    // an error.
    return "";
}
