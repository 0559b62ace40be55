#pragma once
// The current runtime's way to the services SDK. The scene composition sets the SDK core here; callers use
// ServicesSdk::Current() like the SDK itself. While none is set every call is refused with a log line, and
// the ad queries and shows answer their failure action at once, so no caller waits for an answer that
// cannot come.
#include "foundation/IServicesSdk.h"
#include "engine/core/EngineSystem.h"

class ServicesSdk : public engine::EngineSystem, public IServicesSdk {
public:
    static constexpr const char* NotSetText = "services SDK not set";

    /// The current runtime's access point (created on first use).
    static ServicesSdk& Current();

    /// Hands over the SDK (null: none). The SDK must call Clear(itself) before it goes.
    void Set(IServicesSdk* sdk) { _sdk = sdk; }
    /// Withdraws `sdk` when it is the one set.
    void Clear(const IServicesSdk* sdk) {
        if (_sdk == sdk) _sdk = nullptr;
    }
    bool IsSet() const { return _sdk != nullptr; }

    void MEDIATION_ShowBanner() override;
    void MEDIATION_DestroyBanner() override;
    void MEDIATION_HasInterstitial(SuccessAction onSuccess, FailAction onFail) override;
    void MEDIATION_ShowInterstitial(SuccessAction onSuccess, FailAction onFail) override;
    void MEDIATION_HasRewarded(SuccessAction onSuccess, FailAction onFail) override;
    void MEDIATION_ShowRewarded(SuccessAction onSuccess, FailAction onFail) override;
    void ANALYTICS_CustomEvent(const std::string& key, float value) override;

private:
    static void Refuse(const char* call, const FailAction& onFail);

    IServicesSdk* _sdk = nullptr;
};
