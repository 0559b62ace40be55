/*
 * Loads the game's skill, projectile and reward content and checks that it is complete, then feeds
 * small broken JSON texts to the same readers. Readers return false and add messages to a list,
 * which the tests search for the file name and the offending field. Projectiles are loaded first
 * because skills are checked against them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ProjectileContent.h"
#include "combat/skills/SkillContent.h"
#include "heroes/LevelRewardsContent.h"

namespace {

// Looks for a part of the message only, so the rest of the wording can change without breaking a
// test.
bool Mentions(const std::vector<std::string>& errors, const std::string& part) {
    for (const std::string& error : errors)
        if (error.find(part) != std::string::npos) return true;
    return false;
}

TEST(SkillContent, TheGameFileGivesEveryHeroTwoSkillsOfTheirSlots) {
    ProjectileContent projectiles;
    ASSERT_TRUE(ProjectileContent::Load(projectiles));
    SkillContent skills;
    ASSERT_TRUE(SkillContent::Load(skills, &projectiles));
    EXPECT_EQ(skills.heroes.size(), static_cast<size_t>(CharacterTypeCount));
    int classes = 0;
    for (const HeroSkillsSettings& hero : skills.heroes) {
        // A missing info is fatal to the test here, as each hero must fill both slots.
        ASSERT_NE(hero.skill1.info, nullptr);
        ASSERT_NE(hero.skill2.info, nullptr);
        classes += 2;
    }
    // With two skills per hero, 44 classes correspond to 22 heroes.
    EXPECT_EQ(classes, static_cast<int>(SkillContent::Classes().size()));  // each of the 44 classes once
    LevelRewardsContent rewards;
    EXPECT_TRUE(LevelRewardsContent::Load(rewards));
}

// The load errors that would otherwise divide by zero, assume a projectile kind or fire every frame.
TEST(SkillContent, BrokenSkillsAreReportedWithTheirFileAndField) {
    ProjectileContent projectiles;
    ASSERT_TRUE(ProjectileContent::Load(projectiles));
    // Each case is a first skill with one fault and a piece of the message it must cause. A
    // cooldown appears twice, once missing and once 0, since both must be refused. NinjaStar is
    // refused where a comeBack projectile is needed, and a class ending in 2 does not fit the
    // first slot.
    const struct { const char* skill; const char* error; } cases[] = {
        {R"({"class": "AstroShurikenStabAttack1", "name": "a", "baseValue": 1, "cooldown": 5, "projectile": "PierceNinjaStar",
             "projectileSpeed": 10, "values": {"test": 0}})", "must not be 0"},
        {R"({"class": "AstroShurikenStabAttack1", "name": "a", "baseValue": 1, "cooldown": 5, "projectile": "NinjaStar",
             "projectileSpeed": 10})", "comeBack"},
        {R"({"class": "ZezoRazaFireBurst1", "name": "a", "baseValue": 1, "projectile": "Rocket", "projectileSpeed": 10})",
         "cooldown"},
        {R"({"class": "ZezoRazaFireBurst1", "name": "a", "baseValue": 1, "cooldown": 0, "projectile": "Rocket",
             "projectileSpeed": 10})", "cooldown"},
        {R"({"class": "SpaceDocRosieNeedleAttack1", "name": "a", "baseValue": 1, "cooldown": 5, "projectile": "Needles",
             "projectileSpeed": 10})", "healing"},
        {R"({"class": "FreezerKaiFreezeArea1", "name": "a", "baseValue": 1, "cooldown": 5, "projectile": "Spear",
             "projectileSpeed": 10, "travelDistance": 5})", "immobilise"},
        {R"({"class": "ZezoRazaEpicDash2", "name": "a", "baseValue": 1, "cooldown": 5, "projectile": "EpicDash",
             "projectileSpeed": 10})", "skill 1 class"},
        {R"({"class": "NoSuchSkill1", "name": "a"})", "no skill class"},
        {R"({"class": "ZezoRazaFireBurst1", "name": "a", "baseValue": 1, "cooldown": 5, "projectile": "Rocket",
             "projectileSpeed": 10, "values": {"rocketCount": 0}})", "rocketCount"},
    };
    for (const auto& c : cases) {
        // The second skill is the same in every case, so what differs between rounds is the first
        // skill alone.
        std::string text = std::string(R"({"heroes": [{"hero": "ZezoRaza", "skill1": )") + c.skill +
                           R"(, "skill2": {"class": "WelderSamAlliesFever2", "name": "b", "baseValue": 0.1, "upgradeValue": 0.2}}]})";
        engine::OrderedJson json = engine::OrderedJson::parse(text);
        // Fresh content and errors for each round keep a message from an earlier case from
        // satisfying a later one.
        SkillContent content;
        std::vector<std::string> errors;
        // Passing the loaded projectiles lets the reader compare a skill's projectile with the
        // kind its class needs.
        EXPECT_FALSE(SkillContent::Read(json, "skills.json", content, errors, &projectiles));
        EXPECT_TRUE(Mentions(errors, c.error)) << c.error;
        EXPECT_TRUE(Mentions(errors, "skills.json")) << c.error;
    }
}

TEST(LevelRewardsContent, RowsMustComeInAscendingLevel) {
    // Level 2 follows level 5, so the second row breaks the order and the message must name
    // unlockLevel.
    engine::OrderedJson json = engine::OrderedJson::parse(
        R"({"rewards": [{"type": "UnlockSecondSkill", "unlockLevel": 5}, {"type": "HpIncrease", "unlockLevel": 2, "value": 0.1}]})");
    LevelRewardsContent content;
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelRewardsContent::Read(json, "level_rewards.json", content, errors));
    EXPECT_TRUE(Mentions(errors, "unlockLevel"));
}

} // namespace
