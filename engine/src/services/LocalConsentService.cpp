/*
 * Plays a consent prompt whose outcome is either scripted or chosen by the player in an
 * immediate-mode dialog. Both ways lead to Answer, which writes one JSON object of template ids
 * and booleans to the settings store. The queries parse that stored text on each call instead of
 * keeping a copy, so the store is the only record of consent. Initialize just reports the scripted
 * result; the other methods do not check that it ran.
 */
#include "engine/services/LocalConsentService.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/settings/SettingsStore.h"

namespace engine::services {

namespace {

constexpr const char* ServiceName = "consent";

// A fresh pseudonymous id; not from the game's seeded generator, which would shift every seeded run.
std::string NewControllerId() {
    std::random_device device;
    // Four draws of eight hex digits make 32 characters, and the terminator fills the last byte.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    return text;
}

} // namespace

LocalConsentService::LocalConsentService(LocalConsentOptions options, ServiceCallLog* log)
    : _options(std::move(options)), _log(log) {}

// The dialog callback captures this, so its pass has to go before the object does.
LocalConsentService::~LocalConsentService() { CloseDialog(); }

void LocalConsentService::Initialize(const std::string& settingsId, ReadyAction onReady, ErrorAction onError) {
    if (_log) _log->Record(ServiceName, "Initialize", {{"settingsId", settingsId}});
    // Neither callback runs here, so a caller that waits for one keeps waiting.
    if (_options.answer == ConsentAnswer::Never) return;
    if (_options.answer == ConsentAnswer::Error) {
        if (onError) onError("local consent service: initialisation failed (scripted)");
        return;
    }
    if (onReady) onReady();
}

bool LocalConsentService::IsConsentRequired() const {
    const std::string stored = SettingsStore::Main().GetString(_options.storeKey);
    // With nothing stored the prompt is required even if the whole catalogue is essential.
    if (stored.empty()) return true;
    // The last argument turns exceptions off: malformed text gives a discarded value, which fails
    // the object check below.
    OrderedJson answers = OrderedJson::parse(stored, nullptr, false);
    if (!answers.is_object()) {
        Log::Warning("[LocalConsentService] the stored consent answers are unreadable: asking again");
        return true;
    }
    // A service added to the catalogue since the last answer needs a new one.
    return std::any_of(_options.catalogue.begin(), _options.catalogue.end(), [&answers](const ServiceConsent& c) {
        // Only the presence of an id counts, since a stored refusal is an answer too. With
        // optional services a and b and {"a":false} stored, b is missing and the result is true.
        return !c.isEssential && !answers.contains(c.templateId);
    });
}

void LocalConsentService::ShowFirstLayer(DismissAction onDismiss) {
    if (_log) _log->Record(ServiceName, "ShowFirstLayer");
    switch (_options.answer) {
    // Scripted answers call onDismiss before ShowFirstLayer returns; the dialog calls it in a
    // later GUI pass.
    case ConsentAnswer::AcceptAll: Answer(true, onDismiss); return;
    case ConsentAnswer::DenyAll: Answer(false, onDismiss); return;
    case ConsentAnswer::Never:
    case ConsentAnswer::Error: return;
    case ConsentAnswer::Dialog: break;
    }
    // At most one dialog is open: a second call replaces the first, whose onDismiss is then
    // dropped.
    CloseDialog();
    _dialogPass = ImmediateGui::Get().Add([this, onDismiss](ImmediateGui& gui) {
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        // A width of 1080 gives 37; at 300 the product is 10.5 and the minimum of 12 applies.
        const int font = std::max(12, static_cast<int>(w * 0.035f));
        const int small = std::max(10, static_cast<int>(w * 0.028f));
        gui.Box(Rect(0, 0, w, h), Color(0.05f, 0.07f, 0.12f, 0.96f));
        gui.Label(Rect(w * 0.08f, h * 0.72f, w * 0.84f, h * 0.06f), "Your privacy", font * 3 / 2);
        const char* lines[] = {"We and our partners use data to show ads,", "measure the game and improve it.",
                               "Choose what you allow. You can play either way."};
        for (int i = 0; i < 3; ++i)
            gui.Label(Rect(w * 0.08f, h * (0.64f - 0.04f * i), w * 0.84f, h * 0.04f), lines[i], small);
        gui.SetBackgroundColor(Color(0.16f, 0.55f, 0.32f, 1.0f));
        const bool accept = gui.Button(Rect(w * 0.1f, h * 0.34f, w * 0.8f, h * 0.08f), AcceptText, font);
        gui.SetBackgroundColor(Color(0.3f, 0.32f, 0.38f, 1.0f));
        const bool deny = gui.Button(Rect(w * 0.1f, h * 0.22f, w * 0.8f, h * 0.08f), DenyText, font);
        if (accept || deny) Answer(accept, onDismiss);
    }, this);
}

void LocalConsentService::Answer(bool acceptAll, const DismissAction& onDismiss) {
    CloseDialog();
    OrderedJson answers = OrderedJson::object();
    // Built from nothing, so ids that left the catalogue disappear. Denying with an essential a
    // and an optional b stores {"a":true,"b":false}.
    for (const ServiceConsent& c : _options.catalogue) answers[c.templateId] = acceptAll || c.isEssential;
    SettingsStore& store = SettingsStore::Main();
    store.SetString(_options.storeKey, answers.dump());
    // Created with the first answer and kept by later ones, so the id stays the same when the
    // player changes their mind.
    if (!store.HasKey(_options.storeKey + "ControllerId")) store.SetString(_options.storeKey + "ControllerId", NewControllerId());
    // The answer must outlive a crash: nobody should be asked twice.
    if (store.IsOpen()) store.Flush();
    if (_log) _log->Record(ServiceName, "Answer", {{"acceptAll", acceptAll}});
    if (onDismiss) onDismiss(GetConsents());
}

void LocalConsentService::CloseDialog() {
    if (_dialogPass == 0) return;
    // Without a current runtime there is no GUI to ask, so only the handle is reset.
    if (Runtime::HasCurrent()) ImmediateGui::Get().Remove(_dialogPass);
    _dialogPass = 0;
}

std::vector<ServiceConsent> LocalConsentService::GetConsents() const {
    std::vector<ServiceConsent> consents;
    const OrderedJson answers = OrderedJson::parse(SettingsStore::Main().GetString(_options.storeKey), nullptr, false);
    // Taken by value: the status is set on the copy and the catalogue in the options stays as
    // configured.
    for (ServiceConsent c : _options.catalogue) {
        // contains has to come first, because operator[] on a const JSON object must not be given
        // a missing key. An absent or non-boolean entry counts as refused.
        const bool answered = answers.is_object() && answers.contains(c.templateId) && answers[c.templateId].is_boolean();
        c.status = c.isEssential || (answered && answers[c.templateId].get<bool>());
        consents.push_back(std::move(c));
    }
    return consents;
}

std::string LocalConsentService::ControllerId() const {
    return SettingsStore::Main().GetString(_options.storeKey + "ControllerId");
}

} // namespace engine::services
