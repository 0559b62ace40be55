#pragma once
// A runtime with the services SDK's first scene and a stand-in game scene: what the SDK tests start from.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/MonetizationScene.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilSdkContent.h"
#include "support/ContentFiles.h"
#include "support/SaveTestEnvironment.h"

class SdkTestScene : public ::testing::Test {
protected:
    testsupport::SaveTestEnvironment environment;  // the settings store the consent answers live in
    engine::Runtime runtime;
    PexilSdkContent content;
    bool gameLoaded = false;
    int frames = 0;

    SdkTestScene() {
        Pexil::ResetHooks();
        std::vector<std::string> errors;
        EXPECT_TRUE(PexilSdkContent::FromJson(testsupport::ShippedContent(PexilSdkContent::FileName),
                                              PexilSdkContent::FileName, false, content, errors))
            << testsupport::JoinedErrors(errors);
        content.services.localMediation.loadSeconds = 0.1f;
        content.services.localMediation.adSeconds = 0.5f;
    }
    ~SdkTestScene() override { engine::Application::SetEditor(false); }

    engine::services::Services& Services() { return engine::services::Services::Current(); }
    engine::services::ServiceCallLog& Calls() { return Services().CallLog(); }

    /// Loads the first scene with `content` and runs frames until the game scene is there (at most `maxFrames`).
    void Start(int maxFrames = 120) {
        engine::SceneManager::Get().SetBuildList(
            {{"Boot", [this] { MonetizationScene::BuildBoot(content, 1); }},
             {"Game", [this] {
                  gameLoaded = true;
                  engine::GameObject::Create("Game");
              }}});
        engine::SceneManager::Get().LoadScene(0);
        Run(maxFrames, [this] { return gameLoaded; });
    }
    /// Runs frames until `done` holds, at most `maxFrames`.
    template <class Done>
    void Run(int maxFrames, Done done) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine::Runtime::Current().Step(1.0f / 60.0f);
            ++frames;
        }
    }
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f) + 1, [] { return false; }); }
    Pexil& Core() { return Pexil::Instance(); }
    template <class T>
    T& Module() {
        T* module = engine::FindObjectOfType<T>();
        EXPECT_NE(module, nullptr);
        return *module;
    }
};
