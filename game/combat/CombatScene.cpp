/*
 * Puts together the fighting side of a scene in one pass and hands back handles to what it made.
 * Two Build overloads gather the content and the managers to work on, and both end in the third,
 * which goes from projectiles to the enemy registry, the party, the hero installers and last the
 * spawners. The registry has to be filled before a spawner is built, because BuildSpawner looks
 * the enemy kind up in it, and pools are reserved only once there are spawners to count.
 * LaunchReward and Report run later, through the subscription and the report section that Build
 * registers.
 */
#include "combat/CombatScene.h"

#include <algorithm>
#include <map>
#include <string>

#include "combat/CombatTypeNames.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/EnemyTemplates.h"
#include "combat/HeroWeaponsInstaller.h"
#include "combat/skills/HeroSkillsInstaller.h"
#include "combat/OneTimeEnemySpawner.h"
#include "combat/OneTimeSpawnerSaveLink.h"
#include "combat/ProjectileManager.h"
#include "combat/RosterEnemyParty.h"
#include "combat/save/EnemyManagerPDB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "foundation/CollectableManager.h"
#include "foundation/GameReport.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "heroes/Character.h"
#include "heroes/CharactersManager.h"
#include "world/CollectableModelPools.h"
#include "world/EnvironmentArea.h"
#include "world/EnvironmentManager.h"

namespace {

// The one-time fights' data sets come before every other set: the roster's set loads the first areas, and a
// cleared fight must know it is cleared by then.
PersistentDataBehaviourRoot* SaveSet(const std::string& key, std::map<std::string, PersistentDataBehaviourRoot*>& sets,
                                     PersistentDataManager* data, CombatScene::Objects& objects) {
    // The map also remembers a null stored for a missing manager, so the warning below comes once
    // for a set and not once for each of its fights.
    if (auto it = sets.find(key); it != sets.end()) return it->second;
    if (data == nullptr) {
        engine::Log::Warning("CombatScene: no persistent-data manager; the one-time fights of '" + key + "' are not saved");
        sets[key] = nullptr;
        return nullptr;
    }
    engine::GameObject& object = engine::GameObject::Create(key, &data->GetGameObject().GetTransform());
    auto& root = object.AddComponent<PersistentDataBehaviourRoot>();
    root.dataSetUniqueKey = key;
    // Each new set goes to the very front, so sets made as A then B end up as B, A, then the
    // earlier ones. Their order among themselves turns round, but they still precede the rest.
    data->persistentDataControllers.insert(data->persistentDataControllers.begin(),
                                           engine::Handle<PersistentDataBehaviourRoot>(&root));
    sets[key] = &root;
    objects.saveSets.emplace_back(&root);
    return &root;
}

void BuildAreaSpawners(EnvironmentManager& environment, PersistentDataManager* data, CombatScene::Objects& objects) {
    // The map spans the whole walk over the areas, so fights in different areas that name the same
    // set share one root object.
    std::map<std::string, PersistentDataBehaviourRoot*> sets;
    for (const auto& handle : environment.spawnedAreas) {
        EnvironmentArea* area = handle.Get();
        if (area == nullptr) continue;
        engine::GameObject* root = area->enemySpawnersRoot.Get();
        for (const AreaSpawner& record : area->content.spawners) {
            // The record's position is relative to its area and is turned into a world position
            // here. ReservePackUnits later finds the area by searching upwards from the spawner,
            // so the parent chosen here has to lie inside the area's hierarchy.
            EnemyPackSpawner* spawner = CombatScene::BuildSpawner(
                record, area->WorldPoint(record.position), root != nullptr ? &root->GetTransform() : &area->GetTransform());
            if (spawner == nullptr) continue;
            objects.spawners.emplace_back(spawner);
            auto* fight = dynamic_cast<OneTimeEnemySpawner*>(spawner);
            // Ordinary packs, and one-time fights without a save key, are complete at this point
            // and get no save link.
            if (fight == nullptr || !record.save.IsSet()) continue;
            PersistentDataBehaviourRoot* set = SaveSet(record.save.set, sets, data, objects);
            // Without a set the fight stays in the scene and in objects.spawners; it merely has no
            // link to saved state.
            if (set == nullptr) continue;
            engine::GameObject& adapterObject = engine::GameObject::Create(record.name, &set->GetGameObject().GetTransform());
            auto& link = adapterObject.AddComponent<OneTimeSpawnerSaveLink>();
            link.id = record.save.id;
            link.spawner.Reset(fight);
        }
    }
}

// Every kind's pool holds, from the start, as many units as the packs of any nine-area block hold at once,
// so that areas joining the block take units from the pool instead of building them mid-walk.
void ReservePackUnits(EnemyManager& enemies, const std::vector<engine::Handle<EnemyPackSpawner>>& spawners) {
    std::vector<CombatScene::PackPlacement> packs;
    for (const auto& handle : spawners) {
        const EnemyPackSpawner* spawner = handle.Get();
        // A spawner that is gone or stands under no area has no place in a block, so it adds
        // nothing to the pool sizes.
        const EnvironmentArea* area = spawner != nullptr ? spawner->GetComponentInParent<EnvironmentArea>(true) : nullptr;
        if (area != nullptr) packs.push_back({area->areaIndex, spawner->enemyType, spawner->enemyCount});
    }
    for (const auto& [type, count] : CombatScene::MostUnitsInABlock(packs)) enemies.ReservePoolUnits(type, count);
}

} // namespace

// Sums the units by area and kind, then adds up every block that touches a populated area and
// keeps the largest sum for each kind. If two neighbouring areas hold 3 and 4 Droids and a distant
// one holds 6, the shared block gives 7, the distant one 6, and the answer for Droid is 7.
std::map<EEnemyType, int> CombatScene::MostUnitsInABlock(const std::vector<PackPlacement>& packs) {
    std::map<engine::Vector2Int, std::map<EEnemyType, int>> perArea;
    // Packs of one kind in one area add up, and a negative size counts as zero instead of eating
    // into the others: 3, -2 and 4 make 7.
    for (const PackPlacement& pack : packs) perArea[pack.area][pack.type] += std::max(0, pack.enemyCount);
    std::map<EEnemyType, int> most;
    // Starting from populated areas is enough, since a block without packs cannot raise a maximum.
    // The centre itself may be empty: two areas with a gap between them meet in the block centred
    // on the gap.
    for (const auto& entry : perArea) {
        // Every block this area is part of.
        for (const engine::Vector2Int centre : EnvironmentManager::BlockIndexes(entry.first)) {
            std::map<EEnemyType, int> block;
            // The lookup uses find because operator[] would insert empty areas into perArea while
            // the outer loop is walking it, and each inserted area would then be walked as well.
            for (const engine::Vector2Int member : EnvironmentManager::BlockIndexes(centre))
                if (auto it = perArea.find(member); it != perArea.end())
                    for (const auto& [type, count] : it->second) block[type] += count;
            // A kind met for the first time starts at 0. The same block can be reached from
            // several of its areas, which does no harm because sums are compared here and not
            // added.
            for (const auto& [type, count] : block) most[type] = std::max(most[type], count);
        }
    }
    return most;
}

// Everything that can fail is checked before the object is created, so a null result leaves
// nothing behind to clean up and callers just skip the record.
EnemyPackSpawner* CombatScene::BuildSpawner(const AreaSpawner& record, engine::Vector3 worldPosition,
                                            engine::Transform* parent) {
    std::optional<EEnemyType> type = CombatTypeNames::ParseEnemyType(record.enemyType);
    EnemyManager* manager = EnemyManager::Instance();
    // Three cases share this exit: a name outside the table, no registry at all, and a kind the
    // registry has no data for. The order of the tests matters, as the type and the manager are
    // used only after both are known to exist.
    if (!type || manager == nullptr || manager->GetEnemyTypeData(*type) == nullptr) {
        engine::Log::Error(record.source + ": enemyType: \"" + record.enemyType +
                           "\" is no enemy kind of the registry; the spawner is left out");
        return nullptr;
    }
    engine::GameObject& object = engine::GameObject::Create(record.name, parent);
    object.GetTransform().SetPosition(worldPosition);
    // Both arms yield the pack spawner base, so the fields below are filled once for either kind.
    // BuildAreaSpawners gets the one-time type back with a dynamic_cast.
    EnemyPackSpawner& spawner = record.kind == AreaSpawner::Kind::OneTime
                                    ? object.AddComponent<OneTimeEnemySpawner>()
                                    : object.AddComponent<EnemyPackSpawner>();
    spawner.enemyType = *type;
    spawner.enemyCount = record.enemyCount;
    spawner.timeToReplenishAnEnemy = record.timeToReplenishAnEnemy;
    spawner.spawnAreaRadius = record.spawnAreaRadius;
    spawner.activationRange = record.activationRange;
    spawner.isDummies = record.isDummies;
    return &spawner;
}

void CombatScene::LaunchReward(const EnemyManager::ResourceReward& reward) {
    engine::Transform* target = nullptr;
    // A hero with a head is aimed at by the head, another target by its own transform, and a
    // reward without a target passes null on.
    if (reward.target != nullptr) {
        auto* hero = dynamic_cast<Character*>(reward.target);
        target = hero != nullptr && hero->head.Get() != nullptr ? hero->head.Get() : &reward.target->GetTransform();
    }
    CollectableManager* catalogue = CollectableManager::Instance();
    // The special movement is used only if the reward asks for it and the catalogue exists;
    // otherwise null is passed.
    const CollectableMovementData* movement =
        reward.redCrystalMovement && catalogue != nullptr ? &catalogue->redCrystalMovementData : nullptr;
    if (CollectableModelPools* pools = CollectableModelPools::Instance())
        pools->LaunchPickup(reward.type, reward.spawnPoint, reward.groundPoint, target, movement);
    else
        CollectableModelOnly::CreditType(reward.type, reward.groundPoint);
}

CombatScene::Objects CombatScene::Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes,
                                        const WorldScene::Objects& world) {
    Content content;
    bool projectilesOk = ProjectileContent::Load(content.projectiles);
    bool enemiesOk = EnemyContent::Load(content.enemies);
    bool weaponsOk = WeaponsContent::Load(content.weapons);
    // Skills are read against the loaded projectiles, so they come after them and are skipped when
    // those failed. Content without skill heroes then makes the shared Build leave the skills
    // installer out.
    if (projectilesOk) SkillContent::Load(content.skills, &content.projectiles);
    LevelRewardsContent::Load(content.levelRewards);
    Scene scene;
    scene.enemies = GameSceneRoot::AddSaved<EnemyManager, EnemyManagerPDB>(foundation, SaveFormat::EnemyManagerId);
    // The registry exists even when its content failed to load. It is marked here, and the shared
    // Build then leaves it unfilled.
    if (!enemiesOk) GameSceneRoot::MarkNotBuilt(scene.enemies, EnemyContent::DefaultFile);
    scene.roster = heroes.roster.Get();
    scene.environment = world.environment.Get();
    scene.persistentData = foundation.persistentData.Get();
    return Build(content, scene, projectilesOk, enemiesOk, weaponsOk);
}

CombatScene::Objects CombatScene::Build(const Content& content, bool projectilesOk, bool enemiesOk, bool weaponsOk) {
    Scene scene;
    // Each of these may be null; the shared Build has a path for every one of them.
    scene.enemies = EnemyManager::Instance();
    scene.roster = CharactersManager::Instance();
    scene.environment = EnvironmentManager::Instance();
    scene.persistentData = engine::FindObjectOfType<PersistentDataManager>(true);
    return Build(content, scene, projectilesOk, enemiesOk, weaponsOk);
}

// The flags only hold back the filling of the projectile manager and the registry, which are made
// regardless. A false weaponsOk leaves out both hero installers, since the skills one is nested in
// the weapons branch, and their handles stay empty.
CombatScene::Objects CombatScene::Build(const Content& content, const Scene& scene, bool projectilesOk, bool enemiesOk,
                                        bool weaponsOk) {
    Objects objects;
    engine::GameObject& root = engine::GameObject::Create("Combat");
    engine::Transform& rootTransform = root.GetTransform();

    auto& projectiles = engine::GameObject::Create("ProjectileManager", &rootTransform).AddComponent<ProjectileManager>();
    if (projectilesOk) content.projectiles.FillManager(projectiles, &projectiles.GetTransform());
    objects.projectiles.Reset(&projectiles);

    EnemyManager* enemies = scene.enemies;
    if (enemies == nullptr) enemies = &engine::GameObject::Create("EnemyManager", &rootTransform).AddComponent<EnemyManager>();
    engine::GameObject& pools = engine::GameObject::Create("EnemyPools", &rootTransform);
    if (enemiesOk) {
        EnemyTemplates::FillRegistry(*enemies, content.enemies, &pools.GetTransform());
        // The navigation crowd is made as wide as the widest unit from the start: a boss walking in later
        // would otherwise make it start over mid-walk.
        float widest = 0.0f;
        // Radii of 0.5, 2 and 1 give 2; content without kinds gives 0.
        for (const EnemyKindSettings& kind : content.enemies.kinds) widest = std::max(widest, kind.bodyRadius);
        engine::Runtime::Current().GetSystem<engine::NavigationSystem>().SetWidestAgentRadius(widest);
    }
    objects.enemies.Reset(enemies);
    // An enemy's resource reward is a model that jumps out of the body and flies to the hero who hit last.
    enemies->ResourceRewardRequested.Subscribe(*enemies, [](const EnemyManager::ResourceReward& reward) { CombatScene::LaunchReward(reward); });

    auto& party = engine::GameObject::Create("EnemyParty", &rootTransform).AddComponent<RosterEnemyParty>();
    objects.party.Reset(&party);
    // The party is set whether or not there is a roster, so the enemies have a party object even
    // in a scene without heroes.
    enemies->SetParty(&party, &party);
    if (CharactersManager* roster = scene.roster) {
        party.roster.Reset(roster);
        if (weaponsOk) {
            auto& installer = engine::GameObject::Create("HeroWeapons", &rootTransform).AddComponent<HeroWeaponsInstaller>();
            // The content is assigned before Attach, so that Attach finds it filled for the heroes
            // on the roster.
            installer.content = content.weapons;
            installer.Attach(*roster);
            objects.weapons.Reset(&installer);
            // Skills use the weapons: their installer follows the party after the weapons' one.
            if (!content.skills.heroes.empty()) {
                // Only an empty rewards table is filled, so rows that are already there win. This
                // is done before the skills installer is attached to the roster.
                if (CharactersStatsManager* training = roster->statManager.Get(); training != nullptr && training->levelRewardsData.empty())
                    training->levelRewardsData = content.levelRewards.rows;
                auto& skills = engine::GameObject::Create("HeroSkills", &rootTransform).AddComponent<HeroSkillsInstaller>();
                skills.content = content.skills;
                skills.weapons = content.weapons;
                skills.Attach(*roster);
                objects.skills.Reset(&skills);
            }
        }
    }

    EnvironmentManager* environment = scene.environment;
    // An environment whose areas have not been spawned yet is treated like none, so the areas must
    // exist before Build is called or the test packs are set up instead.
    if (environment != nullptr && !environment->spawnedAreas.empty()) {
        BuildAreaSpawners(*environment, scene.persistentData, objects);
        // The sizes come from objects.spawners, so this has to follow BuildAreaSpawners.
        ReservePackUnits(*enemies, objects.spawners);
    } else {
        engine::GameObject& ground = engine::GameObject::Create("TestGroundSpawners", &rootTransform);
        for (const AreaSpawner& record : content.enemies.testGroundSpawners)
            if (EnemyPackSpawner* spawner = BuildSpawner(record, record.position, &ground.GetTransform())) {
                // These packs belong to no area and are told to load at start; they get no save
                // link and no reserved pool units.
                spawner->loadOnStart = true;
                objects.spawners.emplace_back(spawner);
            }
    }

    // The callback captures nothing and looks the managers up when the report is made, so it does
    // not hold on to this scene's objects.
    GameReport::Current().AddSection("combat", [] { return Report(); });
    return objects;
}

engine::OrderedJson CombatScene::Report() {
    engine::OrderedJson report;
    // Made an object from the start, so a run without kills still reports an empty object.
    engine::OrderedJson kills = engine::OrderedJson::object();
    int alive = 0;
    if (EnemyManager* enemies = EnemyManager::Instance()) {
        // Kinds without kills are left out, and the key is the enumerator's number as text: two
        // kills of the kind with value 3 become "3": 2.
        for (const EnemyTypeData& data : enemies->enemyDatas)
            if (data.savedData.killCount > 0) kills[std::to_string(static_cast<int>(data.type))] = data.savedData.killCount;
        alive = enemies->EnemiesAlive();
    }
    int heroes = 0;
    // Without a party in the scene the count stays 0, just as enemiesAlive does without a
    // registry.
    if (RosterEnemyParty* party = engine::FindObjectOfType<RosterEnemyParty>(true)) heroes = party->HeroesAlive();
    report["kills"] = std::move(kills);
    report["enemiesAlive"] = alive;
    report["heroesAlive"] = heroes;
    return report;
}
