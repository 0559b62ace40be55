#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/skills/SkillsController.h"
#include "game/heroes/HeroTestScene.h"
#include "support/LogLines.h"
#include "world/AreaContent.h"

namespace {

using engine::Vector3;

// The shipped heroes, weapons, projectiles and skills on a flat ground against packs that refill.
class SkillBattleTest : public herotest::HeroSceneTest {
protected:
    CombatScene::Objects combat;

    void BuildBattle(std::vector<ECharacterType> heroes, bool withSkills) {
        herotest::SceneOptions options;
        options.defaults = std::move(heroes);
        Build(options);
        world->start = {0, 0, 0};
        CombatScene::Content content;
        ASSERT_TRUE(ProjectileContent::Load(content.projectiles));
        ASSERT_TRUE(EnemyContent::Load(content.enemies));
        ASSERT_TRUE(WeaponsContent::Load(content.weapons));
        if (withSkills) {
            ASSERT_TRUE(SkillContent::Load(content.skills, &content.projectiles));
            ASSERT_TRUE(LevelRewardsContent::Load(content.levelRewards));
        }
        content.enemies.testGroundSpawners.clear();
        // Tough enemies: the kill rate measures the squad's damage, not how fast the packs refill.
        for (EnemyKindSettings& kind : content.enemies.kinds) kind.maxHealth *= 8.0f;
        combat = CombatScene::Build(content);
    }
    void Pack(const char* type, Vector3 position, int count) {
        AreaSpawner record;
        record.name = std::string("Pack ") + type;
        record.enemyType = type;
        record.enemyCount = count;
        record.timeToReplenishAnEnemy = 2.0f;
        record.spawnAreaRadius = 2.0f;
        record.activationRange = 30.0f;
        record.source = "test";
        EnemyPackSpawner* pack = CombatScene::BuildSpawner(record, position, nullptr);
        ASSERT_NE(pack, nullptr);
        pack->LoadableInitialize();
        pack->OnAreaLoaded();
    }
    /// Kills in a minute of a squad of five standing by two refilling packs.
    int KillsInAMinute(bool withSkills) {
        BuildBattle({ECharacterType::SpaceSoldier, ECharacterType::Archer, ECharacterType::BoomtimeBob,
                     ECharacterType::RocketRon, ECharacterType::StarfireShooter},
                    withSkills);
        Pack("Slimy", {0, 0, 9}, 5);
        Pack("Ellien", {-8, 0, 6}, 5);
        StartNewGame();
        Step(60.0f);
        return EnemyManager::Instance()->KillCount(EEnemyType::Slimy) + EnemyManager::Instance()->KillCount(EEnemyType::Ellien);
    }
};

// One battle in its own runtime.
class Battle : public SkillBattleTest {
public:
    void TestBody() override {}
    using SkillBattleTest::KillsInAMinute;
    using SkillBattleTest::roster;
};

TEST(SkillBattle, SkillsAreUsedInAFightAndKillFaster) {
    int withSkills = 0;
    {
        Battle battle;
        testsupport::LogLines log;
        withSkills = battle.KillsInAMinute(true);
        EXPECT_GT(log.Count("Skill used: "), 10) << log.All();
        for (const auto& handle : battle.roster->CharactersInParty()) {
            ASSERT_NE(handle.Get()->Skills(), nullptr);
            std::vector<SkillReportEntry> states = handle.Get()->Skills()->SkillStates();
            ASSERT_EQ(states.size(), 2u);
            EXPECT_TRUE(states[0].unlocked && states[1].unlocked);  // the reward table unlocks the second at level 1
        }
    }
    int withoutSkills = 0;
    {
        Battle battle;
        withoutSkills = battle.KillsInAMinute(false);
    }
    EXPECT_GT(withSkills, withoutSkills);
}

} // namespace
