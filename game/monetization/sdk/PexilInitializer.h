#pragma once
// The first scene's SDK starter. Its object carries the service modules as children. When created it caps the
// frame rate, hands the configuration asset to the core and creates the core; on its first frame it moves the
// modules under the core (so that they outlive the scene) and waits for the core's start-up to end, then loads
// the game scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilConfigObject.h"

class PexilInitializer : public engine::Component {
public:
    std::shared_ptr<PexilConfigObject> pexilConfigObject;
    /// [Units: s, real time] handed to the core.
    float privacyTimeoutSeconds = 120.0f;
    float phaseTimeoutSeconds = 10.0f;
    int gameSceneIndex = 1;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSdkInitializationEnd();

    engine::Handle<Pexil> _instance;
    engine::EventToken _endToken = 0;
    bool _loading = false;
};
