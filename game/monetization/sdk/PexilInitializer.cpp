#include "monetization/sdk/PexilInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

void PexilInitializer::OnCreate() {
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(0);
    Pexil::PexilConfigObject = pexilConfigObject;
    Pexil& core = Pexil::Instance();
    core.privacyTimeoutSeconds = privacyTimeoutSeconds;
    core.phaseTimeoutSeconds = phaseTimeoutSeconds;
    _instance.Reset(&core);
    engine::Log::Info(core.GetGameObject().Name());
    // Subscribed now rather than on the first frame: the core's start-up may run through in its own first frame,
    // before this component's.
    _endToken = core.onSdkInitializationEnd.Subscribe([this] { OnSdkInitializationEnd(); });
}

void PexilInitializer::OnStart() {
    Pexil* core = _instance.Get();
    if (core == nullptr) return;
    engine::Transform& self = GetTransform();
    while (self.ChildCount() > 0) self.GetChild(0)->SetParent(&core->GetTransform());
    // A core that finished its start-up in an earlier load of this scene raises its end event no more.
    if (core->State() == Pexil::StartupState::Ended) OnSdkInitializationEnd();
}

void PexilInitializer::OnDestroy() {
    if (Pexil* core = _instance.Get(); core != nullptr && _endToken != 0) core->onSdkInitializationEnd.Unsubscribe(_endToken);
}

void PexilInitializer::OnSdkInitializationEnd() {
    if (_loading) return;
    _loading = true;
    engine::Log::Info(GetGameObject().Name() + "OnSdkInitializationEnd");
    engine::SceneManager::Get().LoadSceneAsync(gameSceneIndex);
}
