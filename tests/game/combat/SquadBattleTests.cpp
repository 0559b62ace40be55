#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/Enemy.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/RangeWeapon.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "game/heroes/HeroTestScene.h"
#include "heroes/CharacterInteractionController.h"
#include "world/AreaContent.h"

namespace {

class SquadBattleTest : public herotest::HeroSceneTest {
protected:
    CombatScene::Objects combat;

    void BuildBattle(std::vector<ECharacterType> heroes) {
        herotest::SceneOptions options;
        options.defaults = std::move(heroes);
        Build(options);
        world->start = {0, 0, 0};
        combat = CombatScene::Build();
    }
    EnemyPackSpawner& Pack(const char* type, engine::Vector3 position, int count) {
        AreaSpawner record;
        record.name = std::string("Pack ") + type;
        record.enemyType = type;
        record.enemyCount = count;
        record.timeToReplenishAnEnemy = 1000.0f;
        record.spawnAreaRadius = 1.5f;
        record.activationRange = 20.0f;
        record.source = "test";
        EnemyPackSpawner* pack = CombatScene::BuildSpawner(record, position, nullptr);
        EXPECT_NE(pack, nullptr);
        pack->loadOnStart = true;
        return *pack;
    }
};

TEST_F(SquadBattleTest, DebugFight) {
    BuildBattle({ECharacterType::SpaceSoldier, ECharacterType::Archer, ECharacterType::LogerLuke});
    EnemyPackSpawner& pack = Pack("Slimy", {0, 0, 9}, 3);
    StartNewGame();
    for (int i = 0; i < 20; ++i) {
        Step(0.5f);
        printf("t=%.1f pack=%d active=%d\n", (float)engine::Time::TimeF(), pack.EnemiesInPack(), pack.IsActive());
        for (Character* hero : Party()) {
            auto* weapons = hero->GetComponent<WeaponController>();
            Weapon* w = weapons ? weapons->CurrentWeapon() : nullptr;
            auto p = hero->GetTransform().Position();
            printf("  hero %d state %d target %d pos %.1f %.1f weapon %d on %d active %d sensorEnabled %d hits %d combat %d fstate %d hp %.0f\n",
                   (int)hero->CharacterType, (int)hero->State(), hero->InteractionController()->HasTarget(), p.x, p.z,
                   w ? (int)w->weaponType : -1, w ? w->isOn : 0, w ? w->GetGameObject().ActiveInHierarchy() : 0,
                   w && w->TargetChecker() ? w->TargetChecker()->IsEnabled() : 0, w && w->TargetChecker() ? w->TargetChecker()->HitCount() : -1,
                   w && w->WeaponStateController() ? w->WeaponStateController()->IsInCombat() : 0,
                   w && w->WeaponStateController() ? (int)w->WeaponStateController()->CurrentState() : -1,
                   hero->Damageable() ? hero->Damageable()->CurrentHealth() : -1.0f);
        }
        for (const auto& h : pack.Enemies()) if (Enemy* e = h.Get()) { auto p = e->GetTransform().Position(); printf("  enemy state %d pos %.1f %.1f hp %.0f\n", (int)e->State(), p.x, p.z, e->Health()->CurrentHealth()); }
    }
}

} // namespace
