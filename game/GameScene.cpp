#include "GameScene.h"

#include "combat/CombatScene.h"
#include "engine/content/ContentLoader.h"
#include "foundation/FrameRateHud.h"
#include "foundation/GameSceneRoot.h"
#include "foundation/SessionNoticeHud.h"
#include "heroes/HeroesScene.h"
#include "meta/MetaScene.h"
#include "monetization/MonetizationScene.h"
#include "world/WorldScene.h"

namespace game {

void GameScene::Build() {
    // The scene reads its content anew: only what this build finds broken counts.
    engine::ContentLoader::ClearProblems();
    Build(GameConfig::Load());
}

void GameScene::Build(const GameConfig& config) {
    const GameSceneRoot::Objects foundation = GameSceneRoot::Build(config);
    const HeroesScene::Objects heroes = HeroesScene::Build(foundation);
    const WorldScene::Objects world = WorldScene::Build(foundation, heroes);
    CombatScene::Build(foundation, heroes, world);
    MetaScene::Build(foundation, heroes);
    MonetizationScene::Build(foundation);
    FrameRateHud::Create();
    SessionNoticeHud::Create();
}

} // namespace game
