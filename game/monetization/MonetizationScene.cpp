#include "monetization/MonetizationScene.h"

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "foundation/Ads.h"
#include "foundation/AdsContent.h"
#include "monetization/AdManager.h"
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
    objects.ads.Reset(&BuildAds(sdk));
    return objects;
}

AdManager& MonetizationScene::BuildAds(Pexil& sdk) {
    AdsContent content;
    AdsContent::Load(content);
    AdManager& ads = engine::GameObject::Create("AdManager").AddComponent<AdManager>();
    ads.Configure(content);
    Ads::Current().Set(&ads);
    // A game scene started without the first scene meets the SDK's start-up here: the queries and the banner
    // follow its end.
    engine::Handle<AdManager> handle(&ads);
    sdk.onSdkInitializationEnd.Subscribe(ads, [handle] {
        AdManager* manager = handle.Get();
        if (manager == nullptr) return;
        manager->CallHasIntersititial();
        manager->CallHasRewarded();
        if (manager->banner) manager->CallBanner();
    });
    return ads;
}
