#include "SceneBuilders.h"

#include "SceneLoaderOnStart.h"
#include "combat/CombatScene.h"
#include "engine/core/GameObject.h"
#include "foundation/FrameRateHud.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/HeroesScene.h"
#include "world/ResourcesScene.h"

namespace game {

std::vector<engine::SceneEntry> SceneBuilders::BuildList() {
    return {{"Boot", &SceneBuilders::BuildBootScene}, {"Game", &SceneBuilders::BuildGameScene}};
}

void SceneBuilders::BuildBootScene() {
    auto& boot = engine::GameObject::Create("Boot");
    boot.AddComponent<SceneLoaderOnStart>().sceneIndex = GameSceneIndex;
}

void SceneBuilders::BuildGameScene() {
    // The game scene's managers are added here as the subsystems land.
    GameSceneRoot::Build();
    HeroesScene::Build();
    ResourcesScene::Build();
    CombatScene::Build();
    FrameRateHud::Create();
}

} // namespace game
