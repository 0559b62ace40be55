#include "GameScene.h"

#include "combat/CombatScene.h"
#include "combat/EnemyManager.h"
#include "engine/content/ContentLoader.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "foundation/FrameRateHud.h"
#include "foundation/GameReport.h"
#include "foundation/GameSceneRoot.h"
#include "foundation/hud/HudBuilder.h"
#include "foundation/SessionNoticeHud.h"
#include "foundation/UnlockableMenuButton.h"
#include "foundation/screen/ScreenSettingsManager.h"
#include "engine/render/Camera.h"
#include "heroes/HeroesScene.h"
#include "meta/MetaScene.h"
#include "meta/hud/BuildingMenuAttach.h"
#include "monetization/MonetizationScene.h"
#include "world/Building.h"
#include "world/UnlockScreen.h"
#include "world/WorldScene.h"

namespace game {

namespace {

// The experience of each kill goes into the player level, floating up from where the enemy fell.
void ConnectKillExperience(const GameSceneRoot::Objects& foundation, const CombatScene::Objects& combat) {
    EnemyManager* enemies = combat.enemies.Get();
    PlayerLevelManager* level = foundation.level.Get();
    if (enemies == nullptr || level == nullptr) return;
    engine::Handle<PlayerLevelManager> handle(level);
    enemies->ExperienceRewardRequested.Subscribe(*level, [handle](int amount, engine::Vector3 point) {
            if (PlayerLevelManager* l = handle.Get()) l->EarnEXP(amount, point);
        });
}

// A HUD menu button unlocked with a title is presented on the world's unlock screen.
void ConnectHudButtonsToTheUnlockScreen(const HudBuilder::Objects& hud, const WorldScene::Objects& world) {
    engine::Handle<UnlockScreen> screen = world.unlockScreen;
    for (const engine::Handle<UnlockableMenuButton>& handle : hud.menuButtons)
        if (UnlockableMenuButton* button = handle.Get())
            button->unlockScreen = [screen](engine::ui::Button& b, const std::string& title) {
                if (UnlockScreen* s = screen.Get()) s->SetButtonAndShow(b, title);
            };
}

} // namespace

void GameScene::Build() {
    // The scene reads its content anew: only what this build finds broken counts.
    engine::ContentLoader::ClearProblems();
    Build(GameConfig::Load());
}

void GameScene::Build(const GameConfig& config) {
    const GameSceneRoot::Objects foundation = GameSceneRoot::Build(config);
    // The interface comes before the heroes: its finger feed must run before the squad's joystick.
    UiRoot* ui = foundation.menus ? &UiScene::Build(*foundation.menus, foundation.game.Get()) : nullptr;
    const HudBuilder::Objects hud = ui != nullptr ? HudBuilder::Build(*ui) : HudBuilder::Objects{};
    const HeroesScene::Objects heroes = HeroesScene::Build(foundation, ui);
    const WorldScene::Objects world = WorldScene::Build(foundation, heroes, ui);
    const CombatScene::Objects combat = CombatScene::Build(foundation, heroes, world);
    ConnectHudButtonsToTheUnlockScreen(hud, world);
    ConnectKillExperience(foundation, combat);
    MetaScene::Build(foundation, heroes, ui, world.unlockScreen.Get());
    MonetizationScene::Build(foundation, ui);
    // Last of the menus: each building finds the menu of its kind and makes its open button one of its openers.
    for (Building* building : engine::FindObjectsOfType<Building>(true))
        building->GetGameObject().AddComponent<BuildingMenuAttach>();
    FrameRateHud::Create();
    SessionNoticeHud::Create();
    engine::Handle<engine::ui::RectTransform> questPanel(ui != nullptr ? HudBuilder::AdoptQuestPanel(*ui) : nullptr);
    GameReport::Current().AddSection("hud", [questPanel] { return HudBuilder::Report(questPanel.Get()); });
    // Last: the adaptation finds the interface and the camera that the builders above made.
    Zubaris::Utilities::ScreenSettingsManager::Build(engine::Camera::Main());
}

} // namespace game
