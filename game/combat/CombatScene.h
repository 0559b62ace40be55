#pragma once
// Builds the combat side of the game scene: the projectile pools, the enemy kinds in the registry, the party
// the enemies fight, the heroes' weapons, the pack spawners of the world's areas (or of the test ground when
// there are none) with the saved state of the one-time fights, the auto-targeting layers and the report's
// "combat" section.
#include <map>
#include <vector>

#include "combat/EEnemyType.h"
#include "combat/EnemyContent.h"
#include "combat/EnemyManager.h"
#include "combat/ProjectileContent.h"
#include "combat/WeaponsContent.h"
#include "combat/skills/SkillContent.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/HeroesScene.h"
#include "heroes/LevelRewardsContent.h"
#include "world/WorldScene.h"

namespace engine {
class Transform;
}
class CharactersManager;
class EnemyManager;
class EnvironmentManager;
class EnemyPackSpawner;
class HeroSkillsInstaller;
class HeroWeaponsInstaller;
class PersistentDataBehaviourRoot;
class PersistentDataManager;
class ProjectileManager;
class RosterEnemyParty;
struct AreaSpawner;

class CombatScene {
public:
    struct Content {
        ProjectileContent projectiles;
        EnemyContent enemies;
        WeaponsContent weapons;
        /// Heroes get no skills while it is empty.
        SkillContent skills;
        LevelRewardsContent levelRewards;
    };
    struct Objects {
        engine::Handle<ProjectileManager> projectiles;
        engine::Handle<EnemyManager> enemies;
        engine::Handle<RosterEnemyParty> party;
        engine::Handle<HeroWeaponsInstaller> weapons;
        engine::Handle<HeroSkillsInstaller> skills;
        std::vector<engine::Handle<EnemyPackSpawner>> spawners;
        /// The data sets of the one-time fights, by their save keys' set names.
        std::vector<engine::Handle<PersistentDataBehaviourRoot>> saveSets;
    };

    /// What the combat side is built around. A null registry is made; without a roster the enemies fight nobody,
    /// without world areas the test ground's packs stand in, and without a persistent-data manager the one-time
    /// fights are not saved.
    struct Scene {
        EnemyManager* enemies = nullptr;
        CharactersManager* roster = nullptr;
        EnvironmentManager* environment = nullptr;
        PersistentDataManager* persistentData = nullptr;
    };

    /// The game scene's: the registry on its save slot, with the content files (projectiles.json, enemies.json,
    /// weapons.json, skills.json, level_rewards.json); a broken file leaves its part out (logged).
    static Objects Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes,
                         const WorldScene::Objects& world);
    static Objects Build(const Content& content, const Scene& scene, bool projectilesOk = true, bool enemiesOk = true,
                         bool weaponsOk = true);
    /// For scenes made in code: around the scene's registry, roster, environment and persistent-data manager.
    static Objects Build(const Content& content, bool projectilesOk = true, bool enemiesOk = true, bool weaponsOk = true);
    /// A spawner object for a spawner record at a world position under `parent`; null (logged with the record's
    /// source) for an enemy type the registry does not know.
    static EnemyPackSpawner* BuildSpawner(const AreaSpawner& record, engine::Vector3 worldPosition,
                                          engine::Transform* parent);
    /// A pack as the pool sizing sees it: its area, kind and size.
    struct PackPlacement {
        engine::Vector2Int area;
        EEnemyType type = EEnemyType::Droid;
        int enemyCount = 0;
    };
    /// For each kind, the most units the packs of one block of nine areas (the loaded block around the squad)
    /// hold together. The enemy pools are built this large at start.
    static std::map<EEnemyType, int> MostUnitsInABlock(const std::vector<PackPlacement>& packs);
    /// {"kills": {"<EEnemyType value>": count}, "enemiesAlive": n, "heroesAlive": n}.
    static engine::OrderedJson Report();
    /// An enemy's resource reward: a model from its type's pool flying to the hero who hit last (credited on
    /// landing; without a model the unit is credited at once).
    static void LaunchReward(const EnemyManager::ResourceReward& reward);
};
