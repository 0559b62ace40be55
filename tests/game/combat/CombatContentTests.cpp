/*
 * Checks the enemy and projectile data the game ships, and how reading reacts when that data is
 * damaged. The first test loads the real files and compares them with the tables of type names.
 * The second reads altered copies of the same JSON and looks for the damaged field in the error
 * list. The scene tests carry kinds on into the registry and out to packs, so an entry that parses
 * but does not spawn shows up too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "combat/CombatTypeNames.h"
#include "combat/CombatScene.h"
#include "combat/Enemy.h"
#include "support/ContentFiles.h"
#include "support/LogLines.h"
#include "world/AreaContent.h"

namespace {

using namespace combattest;

using testsupport::JoinedErrors;
using testsupport::ShippedContent;

TEST(CombatContent, TheGameFilesDescribeEveryEnemyKindAndProjectileType) {
    EnemyContent enemiesContent;
    ASSERT_TRUE(EnemyContent::Load(enemiesContent));
    // Sizes are compared with the name table, so a type that was named but got no entry in the
    // file fails here, and so does a surplus entry.
    EXPECT_EQ(enemiesContent.kinds.size(), CombatTypeNames::EnemyTypeNames().size());
    for (const EnemyKindSettings& kind : enemiesContent.kinds) {
        SCOPED_TRACE(CombatTypeNames::Name(kind.type));
        EXPECT_NE(kind.animator, nullptr);
        EXPECT_FALSE(kind.attacks.empty());
        // Bosses are told by number: a type valued 1000 or more must be flagged, so 1001 expects
        // true and 12 expects false. Slime_TEST is excepted by name and must not be flagged.
        EXPECT_EQ(kind.isBoss, static_cast<int>(kind.type) >= 1000 && kind.type != EEnemyType::Slime_TEST);
    }
    ProjectileContent projectilesContent;
    ASSERT_TRUE(ProjectileContent::Load(projectilesContent));
    EXPECT_EQ(projectilesContent.projectiles.size(), CombatTypeNames::ProjectileTypeNames().size());
    // Every projectile an enemy fires has a pool.
    for (const EnemyKindSettings& kind : enemiesContent.kinds) {
        for (const EnemyAttackSettings& attack : kind.attacks) {
            if (attack.kind == EnemyAttackSettings::Kind::Projectile) {
                EXPECT_NE(projectilesContent.Find(attack.projectileType), nullptr);
            }
        }
    }
}

TEST(CombatContent, BrokenEntriesAreReportedWithTheirFileAndField) {
    // The shipped file is the base of the cases, and their indexes follow its order. Erasing
    // kinds[2], for example, must report Slimy, so moving entries in enemies.json means updating
    // the table below.
    const engine::OrderedJson enemies = ShippedContent("enemies.json");
    ASSERT_TRUE(enemies.is_object());
    struct Case {
        const char* what;
        // A plain function pointer, so a case is a lambda without captures that edits the copy it
        // is handed.
        void (*breakIt)(engine::OrderedJson&);
        const char* expected;
    };
    // The expected text is a part of the message, not the whole. The last two cases spell out the
    // range as well, which pins the upper bounds: a radius of 1e6 breaks the limit of 10, a health
    // of 1e38 the limit of 1e+07.
    const Case cases[] = {
        {"unknown type", [](engine::OrderedJson& j) { j["kinds"][0]["type"] = "Dragon"; }, "enemies.json: kinds[0].type"},
        {"zero radius", [](engine::OrderedJson& j) { j["kinds"][1]["body"]["radius"] = 0; }, "kinds[1].body.radius"},
        {"missing kind", [](engine::OrderedJson& j) { j["kinds"].erase(j["kinds"].begin() + 2); }, "no entry for enemy type Slimy"},
        {"no pool", [](engine::OrderedJson& j) { j["kinds"][3].erase("pool"); }, "kinds[3].pool"},
        {"zero pool interval", [](engine::OrderedJson& j) { j["poolCheck"]["interval"] = 0; }, "poolCheck.interval"},
        {"unknown projectile", [](engine::OrderedJson& j) { j["kinds"][1]["attacks"][0]["projectile"] = "Laser"; },
         "kinds[1].attacks[0].projectile"},
        {"misspelt field", [](engine::OrderedJson& j) { j["kinds"][0]["stats"]["maxHealt"] = 3; }, "maxHealt"},
        {"huge body", [](engine::OrderedJson& j) { j["kinds"][1]["body"]["radius"] = 1e6; },
         "enemies.json: kinds[1].body.radius: expected a number > 0 and <= 10"},
        {"huge health", [](engine::OrderedJson& j) { j["kinds"][0]["stats"]["maxHealth"] = 1e38; },
         "enemies.json: kinds[0].stats.maxHealth: expected a number > 0 and <= 1e+07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the damage of one from showing up in the errors of the
        // next.
        engine::OrderedJson broken = enemies;
        c.breakIt(broken);
        EnemyContent out;
        std::vector<std::string> errors;
        EXPECT_FALSE(EnemyContent::Read(broken, "enemies.json", out, errors));
        EXPECT_NE(JoinedErrors(errors).find(c.expected), std::string::npos) << JoinedErrors(errors);
        // One bad entry empties the result: kinds that parsed well are not handed out beside the
        // errors.
        EXPECT_TRUE(out.kinds.empty());
    }

    engine::OrderedJson broken = ShippedContent("projectiles.json");
    ASSERT_TRUE(broken.is_object());
    // Several faults go into one read, since errors are gathered and reading does not stop at the
    // first.
    broken["projectiles"][0]["collideRadius"] = 0;
    // Renaming this entry causes two errors at once: LaserBulletRed now appears twice, and
    // Needles, which the entry described, has none left.
    broken["projectiles"][1]["type"] = "LaserBulletRed";
    broken["projectiles"][2]["pool"]["size"] = 0;
    ProjectileContent out;
    std::vector<std::string> errors;
    EXPECT_FALSE(ProjectileContent::Read(broken, "projectiles.json", out, errors));
    std::string all = JoinedErrors(errors);
    EXPECT_NE(all.find("projectiles[0].collideRadius"), std::string::npos) << all;
    EXPECT_NE(all.find("a second entry of LaserBulletRed"), std::string::npos) << all;
    EXPECT_NE(all.find("no entry for projectile type Needles"), std::string::npos) << all;
    EXPECT_NE(all.find("projectiles[2].pool.size"), std::string::npos) << all;
}

class CombatContentScene : public Battlefield {};

TEST_F(CombatContentScene, AnAreaSpawnerOfAnUnknownKindIsLeftOutWithItsSource) {
    // Slimy is the one kind registered, which makes "Boggie" below a valid name that still cannot
    // be spawned.
    Register({MakeKind(EEnemyType::Slimy)});
    AreaSpawner record;
    record.name = "Pack";
    record.enemyType = "Dragon";
    record.source = "areas/area_1_2.json: spawners[0]";
    testsupport::LogLines log;
    EXPECT_EQ(CombatScene::BuildSpawner(record, {}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("areas/area_1_2.json: spawners[0]: enemyType: \"Dragon\"")) << log.All();
    record.enemyType = "Boggie";  // a kind, but not one of this registry
    EXPECT_EQ(CombatScene::BuildSpawner(record, {}, nullptr), nullptr);
    record.enemyType = "Slimy";
    EXPECT_NE(CombatScene::BuildSpawner(record, {}, nullptr), nullptr);
}

TEST_F(CombatContentScene, EveryKindOfTheGameSpawnsFromItsPoolWithItsStats) {
    // The loaded kinds bring their own animators, so the registry is filled directly and not
    // through Register, which would build them anew.
    ASSERT_TRUE(EnemyContent::Load(content));
    ASSERT_TRUE(EnemyTemplates::FillRegistry(*enemies, content, nullptr));
    // Counts the bosses among the shipped kinds; adding or removing a boss changes this number.
    EXPECT_EQ(enemies->bossEnemyTypes.size(), 4u);
    float x = -50.0f;
    for (const EnemyKindSettings& kind : content.kinds) {
        SCOPED_TRACE(CombatTypeNames::Name(kind.type));
        // Packs stand in a row 3 units apart from x = -50, so that 20 kinds would end at x = 7,
        // well inside ground that reaches x = 60.
        EnemyPackSpawner& pack = AddPack(kind.type, {x, 0, 0}, 1);
        x += 3.0f;
        // Stops the test on an empty pack, because the next line reads its first member.
        ASSERT_EQ(pack.EnemiesInPack(), 1);
        EXPECT_FLOAT_EQ(pack.Enemies().front()->Health()->CurrentHealth(), kind.maxHealth);
    }
    Step();
    EXPECT_EQ(enemies->EnemiesAlive(), static_cast<int>(content.kinds.size()));
}

} // namespace
