#pragma once
// The first scene: the SDK initializer with its service modules as children. The SDK starts the services and
// then loads the game scene.
#include "monetization/sdk/PexilSdkContent.h"

class ServicesBootScene {
public:
    /// The modules are its children, created in the order the core calls them in.
    static constexpr const char* InitializerName = "PexilInitializer";

    /// Builds with content/config/sdk.json and the local keys file.
    static void Build(int gameSceneIndex);
    static void Build(const PexilSdkContent& content, int gameSceneIndex);
};
