#include "SceneBuilders.h"

#include "SceneLoaderOnStart.h"
#include "combat/CombatScene.h"
#include "engine/core/GameObject.h"
#include "foundation/FrameRateHud.h"
#include "foundation/GameManager.h"
#include "foundation/GameSceneRoot.h"
#include "foundation/MenuManager.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "combat/EnemyManager.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/PlayerLevelManager.h"
#include "heroes/HeroesScene.h"
#include "world/EnvironmentManager.h"
#include "world/UnlockScreen.h"
#include "world/UnlockablesScene.h"

namespace game {

namespace {

// The world's payables with the unlock screen, and the experience of kills paid into the player level.
void BuildEconomy(UiRoot* ui) {
    UnlockScreen* screen = ui != nullptr ? &UnlockScreen::Build(*ui) : nullptr;
    PlayerLevelManager* level = PlayerLevelManager::Instance();
    if (EnvironmentManager* environment = EnvironmentManager::Instance())
        UnlockablesScene::Build(*environment, engine::FindObjectOfType<PersistentDataManager>(true), screen, level);
    if (EnemyManager* enemies = EnemyManager::Instance(); enemies != nullptr && level != nullptr) {
        engine::Handle<PlayerLevelManager> handle(level);
        enemies->ExperienceRewardRequested.Subscribe(
            [handle](int amount, engine::Vector3 point) {
                if (PlayerLevelManager* l = handle.Get()) l->EarnEXP(amount, point);
            },
            level);
    }
}

} // namespace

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
    // The interface comes before the heroes: its finger feed must run before the squad's joystick.
    UiRoot* ui = MenuManager::Instance() != nullptr ? &UiScene::Build(*MenuManager::Instance(), GameManager::Instance()) : nullptr;
    HeroesScene::Build();
    CombatScene::Build();
    BuildEconomy(ui);
    FrameRateHud::Create();
}

} // namespace game
