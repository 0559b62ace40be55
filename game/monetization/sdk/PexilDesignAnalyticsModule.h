#pragma once
// The SDK's progression and design-event analytics module: starts its service in the analytics phase and sends
// it the core's level and custom events (whatever its state, as the service queues them itself).
#include <string>

#include "engine/core/Component.h"
#include "monetization/sdk/IPexilThirdPartySdk.h"

class PexilDesignAnalyticsModule : public engine::Component, public IPexilThirdPartySdk {
public:
    static constexpr const char* TemplateId = "bQTbuxnTb";

    std::string DpsTemplateIdOrName() const override { return TemplateId; }
    void Initialize(const PexilModuleInit& init) override;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    /// NaN sends a design event without a value.
    void CustomEvent(const std::string& key, float value);

    bool HasConsent() const { return _hasConsent; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Log(const std::string& line) const;

    bool _hasConsent = false;
};
