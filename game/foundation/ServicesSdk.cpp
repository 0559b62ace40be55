/*
 * Forwards each advertising and analytics call to the SDK core that was handed over, or refuses it
 * when there is none. The check is made anew on every call, so setting or clearing the core takes
 * effect from the next call on. A refusal is logged and answered synchronously, before the
 * caller's own call returns.
 */
#include "foundation/ServicesSdk.h"

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

ServicesSdk& ServicesSdk::Current() { return engine::Runtime::Current().GetSystem<ServicesSdk>(); }

void ServicesSdk::Refuse(const char* call, const FailAction& onFail) {
    engine::Log::Warning(std::string("[ServicesSdk] ") + call + " refused: " + NotSetText);
    // Calls without a failure action pass nullptr, which arrives here as an empty function;
    // invoking that would throw, hence the test.
    if (onFail) onFail(NotSetText);
}

void ServicesSdk::MEDIATION_ShowBanner() {
    if (_sdk) _sdk->MEDIATION_ShowBanner();
    else Refuse("MEDIATION_ShowBanner", nullptr);
}

void ServicesSdk::MEDIATION_DestroyBanner() {
    if (_sdk) _sdk->MEDIATION_DestroyBanner();
    else Refuse("MEDIATION_DestroyBanner", nullptr);
}

void ServicesSdk::MEDIATION_HasInterstitial(SuccessAction onSuccess, FailAction onFail) {
    // The actions are moved only in this branch, so the refusal branch still holds an intact
    // onFail to call.
    if (_sdk) _sdk->MEDIATION_HasInterstitial(std::move(onSuccess), std::move(onFail));
    else Refuse("MEDIATION_HasInterstitial", onFail);
}

void ServicesSdk::MEDIATION_ShowInterstitial(SuccessAction onSuccess, FailAction onFail) {
    if (_sdk) _sdk->MEDIATION_ShowInterstitial(std::move(onSuccess), std::move(onFail));
    else Refuse("MEDIATION_ShowInterstitial", onFail);
}

void ServicesSdk::MEDIATION_HasRewarded(SuccessAction onSuccess, FailAction onFail) {
    if (_sdk) _sdk->MEDIATION_HasRewarded(std::move(onSuccess), std::move(onFail));
    else Refuse("MEDIATION_HasRewarded", onFail);
}

void ServicesSdk::MEDIATION_ShowRewarded(SuccessAction onSuccess, FailAction onFail) {
    if (_sdk) _sdk->MEDIATION_ShowRewarded(std::move(onSuccess), std::move(onFail));
    else Refuse("MEDIATION_ShowRewarded", onFail);
}

void ServicesSdk::ANALYTICS_CustomEvent(const std::string& key, float value) {
    if (_sdk) _sdk->ANALYTICS_CustomEvent(key, value);
    else Refuse("ANALYTICS_CustomEvent", nullptr);
}
