#pragma once
// A test screen for the SDK's ad entry points, drawn by the immediate-mode GUI while it is enabled: "Show
// Rewarded", "Show Interstitial", "Load Banner" and "Destroy Banner".
#include "engine/core/Component.h"

class PexilDemoScript : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGui();
    int _pass = 0;
};
