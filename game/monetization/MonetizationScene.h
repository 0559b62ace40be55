#pragma once
// The monetization subsystem's scene builders. The first scene holds the services SDK's initializer with its
// service modules; the SDK starts the services and then loads the game scene. In the game scene the purchase
// manager and the ad facade land here as their work comes, and the SDK core is handed to the foundation's
// access point, through which every subsystem reaches ads and analytics. The rewarded counters are saved in
// the data sets of the world objects that own them.
#include "engine/core/Handle.h"
#include "foundation/GameSceneRoot.h"
#include "monetization/sdk/PexilSdkContent.h"

class AdManager;
class Pexil;

class MonetizationScene {
public:
    struct Objects {
        /// The SDK core (made here when the game scene runs without the first scene).
        engine::Handle<Pexil> sdk;
        /// The ad facade, handed to Ads::Current().
        engine::Handle<AdManager> ads;
    };

    static constexpr const char* InitializerName = "PexilInitializer";

    /// The first scene: the initializer, its modules as children in the order the core calls them in.
    static void BuildBoot(const PexilSdkContent& content, int gameSceneIndex);
    static Objects Build(const GameSceneRoot::Objects& foundation);

private:
    static AdManager& BuildAds(Pexil& sdk);
};
