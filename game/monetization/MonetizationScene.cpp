#include "monetization/MonetizationScene.h"

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "foundation/ServicesSdk.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilAttributionModule.h"
#include "monetization/sdk/PexilConsentModule.h"
#include "monetization/sdk/PexilDesignAnalyticsModule.h"
#include "monetization/sdk/PexilEventAnalyticsModule.h"
#include "monetization/sdk/PexilInitializer.h"
#include "monetization/sdk/PexilMediationModule.h"
#include "monetization/sdk/PexilSocialModule.h"

void MonetizationScene::BuildBoot(const PexilSdkContent& content, int gameSceneIndex) {
    // The clients first: the modules subscribe to them when they are created.
    engine::services::Services::Current().Configure(content.services);

    engine::GameObject& root = engine::GameObject::Create(InitializerName);
    PexilInitializer& initializer = root.AddComponent<PexilInitializer>();
    initializer.pexilConfigObject = content.config;
    initializer.privacyTimeoutSeconds = content.privacyTimeoutSeconds;
    initializer.phaseTimeoutSeconds = content.phaseTimeoutSeconds;
    initializer.gameSceneIndex = gameSceneIndex;

    engine::Transform* parent = &root.GetTransform();
    engine::GameObject::Create("PexilConsentModule", parent).AddComponent<PexilConsentModule>();
    engine::GameObject::Create("PexilMediationModule", parent).AddComponent<PexilMediationModule>();
    engine::GameObject::Create("PexilAttributionModule", parent).AddComponent<PexilAttributionModule>();
    engine::GameObject::Create("PexilEventAnalyticsModule", parent).AddComponent<PexilEventAnalyticsModule>();
    engine::GameObject::Create("PexilDesignAnalyticsModule", parent).AddComponent<PexilDesignAnalyticsModule>();
    engine::GameObject::Create("PexilSocialModule", parent).AddComponent<PexilSocialModule>();
}

MonetizationScene::Objects MonetizationScene::Build(const GameSceneRoot::Objects& /*foundation*/) {
    Objects objects;
    Pexil& sdk = Pexil::Instance();
    objects.sdk.Reset(&sdk);
    ServicesSdk::Current().Set(&sdk);
    return objects;
}
