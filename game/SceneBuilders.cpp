#include "SceneBuilders.h"

#include "GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "monetization/MonetizationScene.h"
#include "monetization/sdk/PexilSdkContent.h"

namespace game {

std::vector<engine::SceneEntry> SceneBuilders::BuildList() {
    return {{"Boot", &SceneBuilders::BuildBootScene}, {"Game", &SceneBuilders::BuildGameScene}};
}

void SceneBuilders::BuildBootScene() {
    MonetizationScene::BuildBoot(PexilSdkContent::Load(!engine::Application::IsHeadless()), GameSceneIndex);
}

void SceneBuilders::BuildGameScene() {
    GameScene::Build();
}

} // namespace game
