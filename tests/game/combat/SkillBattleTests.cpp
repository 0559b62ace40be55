#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/skills/SkillsController.h"
#include "SkillTestScene.h"
#include "support/LogLines.h"

namespace {

using engine::Vector3;

// Five heroes by two refilling packs of tough enemies: the kill rate measures the squad's damage.
class SkillBattleTest : public skilltest::SkillScene {
protected:
    /// Kills in a minute of a squad of five standing by two refilling packs.
    int KillsInAMinute(bool withSkills) {
        BuildBattle({ECharacterType::SpaceSoldier, ECharacterType::Archer, ECharacterType::BoomtimeBob,
                     ECharacterType::RocketRon, ECharacterType::StarfireShooter},
                    withSkills, [](CombatScene::Content& tuned) {
                        for (EnemyKindSettings& kind : tuned.enemies.kinds) kind.maxHealth *= 8.0f;
                    });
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

// The dash used as the fight brings it, from inside the hero's own animation event, many times over.
TEST_F(SkillBattleTest, DashesInAFightAlwaysBringTheHeroBack) {
    testsupport::LogLines log;
    BuildBattle({ECharacterType::ZezoRaza, ECharacterType::SpaceSoldier}, true, [](CombatScene::Content& tuned) {
        for (HeroSkillsSettings& hero : tuned.skills.heroes) hero.skill2.cooldown = 1.0f;
        for (EnemyKindSettings& kind : tuned.enemies.kinds) kind.maxHealth *= 20.0f;
    });
    Pack("Slimy", {0, 0, 7}, 4);
    StartNewGame();
    Step(30.0f);
    EXPECT_GT(log.Count("Skill used: ZezoRazaEpicDash2"), 2) << log.All();
    Step(3.0f);
    Character* zezo = Hero(ECharacterType::ZezoRaza);
    if (zezo == nullptr) {  // away at this moment: it must come back
        Step(2.5f);
        zezo = Hero(ECharacterType::ZezoRaza);
    }
    ASSERT_NE(zezo, nullptr);
    EXPECT_EQ(roster->CharactersInParty().size() + roster->AwayCharacters().size(), 2u);
}

} // namespace
