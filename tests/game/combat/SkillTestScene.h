/*
 * Sets up a fight for tests from the shipped content: the hero scene first, then projectiles,
 * enemies, weapons and, on request, skills, which CombatScene turns into objects. BuildBattle has
 * to run before the lookups, because they search the squad it sets up. Pack then places enemies,
 * FreezeAnimator leaves the animation events for the test to raise, and Frames moves the game on.
 */
#pragma once
// The shipped heroes, weapons, projectiles and (optionally) skills on a flat ground, with packs placed by the
// test: the scene for the skill tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "combat/Enemy.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/skills/SkillsController.h"
#include "engine/animation/Animator.h"
#include "game/heroes/HeroTestScene.h"
#include "heroes/CharacterAnimatorController.h"
#include "world/AreaContent.h"

namespace skilltest {

class SkillScene : public herotest::HeroSceneTest {
protected:
    CombatScene::Objects combat;
    CombatScene::Content content;

    /// The squad and the combat side; `tune` may change the content before it is built.
    template <class Tune>
    void BuildBattle(std::vector<ECharacterType> heroes, bool withSkills, Tune tune) {
        herotest::SceneOptions options;
        options.defaults = std::move(heroes);
        Build(options);
        world->start = {0, 0, 0};
        // A failed load ends this function but not the test that called it, and combat then stays
        // as it was.
        ASSERT_TRUE(ProjectileContent::Load(content.projectiles));
        ASSERT_TRUE(EnemyContent::Load(content.enemies));
        ASSERT_TRUE(WeaponsContent::Load(content.weapons));
        if (withSkills) {
            // Skills come after the projectiles because their loader is handed the projectile
            // list.
            ASSERT_TRUE(SkillContent::Load(content.skills, &content.projectiles));
            ASSERT_TRUE(LevelRewardsContent::Load(content.levelRewards));
        }
        // The shipped packs are removed before tune runs, so spawners that tune adds are kept.
        content.enemies.testGroundSpawners.clear();
        tune(content);
        combat = CombatScene::Build(content);
    }
    void BuildBattle(std::vector<ECharacterType> heroes, bool withSkills = true) {
        BuildBattle(std::move(heroes), withSkills, [](CombatScene::Content&) {});
    }
    EnemyPackSpawner& Pack(const char* type, engine::Vector3 position, int count, bool dummies = false,
                           float refill = 2.0f) {
        AreaSpawner record;
        record.name = std::string("Pack ") + type;
        record.enemyType = type;
        record.enemyCount = count;
        record.timeToReplenishAnEnemy = refill;
        // With a radius of 0 dummies stand exactly on the given position; other enemies are spread
        // within 2 units of it.
        record.spawnAreaRadius = dummies ? 0.0f : 2.0f;
        record.activationRange = 30.0f;
        record.isDummies = dummies;
        record.source = "test";
        EnemyPackSpawner* pack = CombatScene::BuildSpawner(record, position, nullptr);
        EXPECT_NE(pack, nullptr);
        // The test plays the part of the loading area: the pack is initialised first and only then
        // told that its area is loaded.
        pack->LoadableInitialize();
        pack->OnAreaLoaded();
        return *pack;
    }
    SkillsController* Skills(ECharacterType type) const {
        Character* hero = Hero(type);
        return hero != nullptr ? hero->GetComponent<SkillsController>() : nullptr;
    }
    template <class T>
    T* Skill(ECharacterType type, int slot) const {
        SkillsController* skills = Skills(type);
        if (skills == nullptr) return nullptr;
        // Slot 1 means skill1 and any other number means skill2. Null comes back both for a
        // missing skill and for one that is not a T.
        return dynamic_cast<T*>((slot == 1 ? skills->skill1 : skills->skill2).Get());
    }
    /// The hero's animator stands still: the test raises the skill events itself.
    void FreezeAnimator(Character& hero) {
        if (auto* animator = hero.GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(false);
    }
    CharacterAnimatorController* AnimatorOf(Character& hero) const {
        return hero.GetComponentInChildren<CharacterAnimatorController>(true);
    }
    // Reads the default weapon, which need not be the one the hero holds at the moment.
    WeaponStateController* StateOf(Character& hero) const {
        auto* weapons = hero.GetComponent<WeaponController>();
        Weapon* weapon = weapons != nullptr ? weapons->GetDefaultWeapon() : nullptr;
        return weapon != nullptr ? weapon->WeaponStateController() : nullptr;
    }
    Weapon* WeaponOf(Character& hero) const {
        auto* weapons = hero.GetComponent<WeaponController>();
        return weapons != nullptr ? weapons->GetDefaultWeapon() : nullptr;
    }
    void Frames(int count) { runtime.StepFrames(count); }
};

} // namespace skilltest
