#include "SceneBuilders.h"

#include "combat/CombatScene.h"
#include "engine/core/GameObject.h"
#include "foundation/FrameRateHud.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/HeroesScene.h"
#include "foundation/ServicesSdk.h"
#include "monetization/ServicesBootScene.h"
#include "monetization/sdk/Pexil.h"

namespace game {

std::vector<engine::SceneEntry> SceneBuilders::BuildList() {
    return {{"Boot", &SceneBuilders::BuildBootScene}, {"Game", &SceneBuilders::BuildGameScene}};
}

void SceneBuilders::BuildBootScene() {
    ServicesBootScene::Build(GameSceneIndex);
}

void SceneBuilders::BuildGameScene() {
    // The game scene's managers are added here as the subsystems land.
    GameSceneRoot::Build();
    HeroesScene::Build();
    CombatScene::Build();
    FrameRateHud::Create();
    // The game reaches ads and analytics through the SDK core (made here when the game scene runs alone).
    ServicesSdk::Current().Set(&Pexil::Instance());
}

} // namespace game
