#pragma once
// The SDK's social-network module: starts the social service in the socials phase with the player's privacy
// choices. While the service's own screens cover the game, the game's time stands still; when they go, the time
// scale the game had before comes back (a menu's slowed time included).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "monetization/sdk/IPexilThirdPartySdk.h"

class PexilSocialModule : public engine::Component, public IPexilThirdPartySdk {
public:
    static constexpr const char* TemplateId = "ocv9HNX_g";

    std::string DpsTemplateIdOrName() const override { return TemplateId; }
    void Initialize(const PexilModuleInit& init) override;

    bool HasConsent() const { return _hasConsent; }
    /// The service's hide callback.
    void OnHideUnity(bool isGameShown);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Log(const std::string& line) const;
    void OnInitComplete();
    void ApplyPrivacySettings();

    bool _hasConsent = false;
    std::function<bool()> _funcPrivacyGetCcpaFlag;
    bool _hidden = false;
    float _timeScaleBeforeHide = 1.0f;
};
