/*
 * Lists the boot scene, a single object that hands over to the game scene, and the game scene
 * itself.
 */
#include "SceneBuilders.h"

#include "GameScene.h"
#include "SceneLoaderOnStart.h"
#include "engine/core/GameObject.h"

namespace game {

std::vector<engine::SceneEntry> SceneBuilders::BuildList() {
    // The order must match BootSceneIndex and GameSceneIndex.
    return {{"Boot", &SceneBuilders::BuildBootScene}, {"Game", &SceneBuilders::BuildGameScene}};
}

void SceneBuilders::BuildBootScene() {
    auto& boot = engine::GameObject::Create("Boot");
    boot.AddComponent<SceneLoaderOnStart>().sceneIndex = GameSceneIndex;
}

void SceneBuilders::BuildGameScene() {
    GameScene::Build();
}

} // namespace game
