// A headless battle on the shipped content: seven heroes stand on a flat ground against 60 awake enemies in ten
// packs around them, between them every kind of enemy attack (bites with and without their cone, slams, boss
// rolls, exploders, spits, clip-timed spits, volleys and rings), the heroes' and the enemies' projectiles in
// flight. Enemies are made too tough to die so that the battle stays the same size. The time
// is one simulated frame (1/60 s of game time: the runtime's whole frame with physics steps, navigation,
// animation, tweens and every combat component); the counters give the frame's mean and longest main-thread
// CPU time and what was in play.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "combat/CombatScene.h"
#include "combat/ComeBackProjectile.h"
#include "combat/Projectile.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/ProjectileManager.h"
#include "combat/RosterEnemyParty.h"
#include "combat/skills/CharacterSkill.h"
#include "combat/skills/SkillsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/HeroesScene.h"
#include "heroes/IPartyWorld.h"
#include "heroes/LayerTable.h"
#include "heroes/PartyContent.h"
#include "meta/OnBoardSequenceManager.h"
#include "world/AreaContent.h"
#include "world/WorldContent.h"

namespace {

using benchstats::ThreadCpuSeconds;

// A 120 m floor with its navigation mesh; the squad starts in its middle.
class BattleGround : public engine::Component, public IPartyWorld {
public:
    engine::Vector3 StartPoint(bool) override { return {0, 0, 0}; }
    void SetupNavigation(engine::Vector3) override {
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.25f;
        settings.tileSize = 64;
        std::vector<engine::NavMeshBuildSource> sources{
            engine::NavMeshBuildSource::Box({120, 1, 120}, engine::Matrix4x4::Translate({0, -0.5f, 0}))};
        engine::Runtime::Current().GetSystem<engine::NavigationSystem>().BuildSync(
            sources, engine::Bounds({0, 0, 0}, {124, 20, 124}), settings);
    }
    void ForceSetUpNewAreas() override {}
    bool IsNavigationBusy() const override { return false; }
    void EnterFirstTown() override {}
};

struct Battle {
    static constexpr int PackCount = 10;
    static constexpr int PackSize = 6;

    /// With `withSkills`, every hero has its skills (on short cooldowns, so that they are used all the time).
    /// `outerPacks` more packs stand awake farther out, on rings from 25 m to 55 m, where the heroes are beyond
    /// their reach: they stroll about their spawners, as the packs about a walking squad do.
    /// `party` (when given) replaces the seven default heroes; `upgraded` gives every skill its level 2.
    explicit Battle(bool withSkills = false, int outerPacks = 0, std::vector<ECharacterType> party = {},
                    bool upgraded = false) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        LayerTable::Load();
        roster = &engine::GameObject::Create("CharactersManager").AddComponent<CharactersManager>();
        CharacterDataLoader::Load(*roster);
        roster->statManager = &roster->GetGameObject().AddComponent<CharactersStatsManager>();
        roster->onBoardSequenceManager =
            &engine::GameObject::Create("OnBoardSequenceManager").AddComponent<OnBoardSequenceManager>();
        PartySettings partySettings;
        PartyContent::Load(partySettings);
        partySettings.unlockedCharacterSlots = 7;
        partySettings.defaultSpawnCharacters = {ECharacterType::SpaceSoldier, ECharacterType::Archer,   ECharacterType::LogerLuke,
                                                ECharacterType::RocketRon,    ECharacterType::Aerobot,  ECharacterType::FreezerKai,
                                                ECharacterType::SamuRye};
        if (!party.empty()) partySettings.defaultSpawnCharacters = party;
        HeroesScene::Objects heroes = HeroesScene::Build(*roster, partySettings);
        auto& ground = heroes.movement->GetGameObject().AddComponent<BattleGround>();
        heroes.movement->world = &ground;

        CombatScene::Content content;
        ProjectileContent::Load(content.projectiles);
        EnemyContent::Load(content.enemies);
        WeaponsContent::Load(content.weapons);
        content.enemies.testGroundSpawners.clear();
        if (withSkills) {
            SkillContent::Load(content.skills, &content.projectiles);
            LevelRewardsContent::Load(content.levelRewards);
            for (HeroSkillsSettings& hero : content.skills.heroes)
                for (SkillSettings* skill : {&hero.skill1, &hero.skill2}) skill->cooldown = 1.5f;
        }
        for (EnemyKindSettings& kind : content.enemies.kinds) kind.maxHealth = 1e9f;  // the battle keeps its size
        CombatScene::Build(content);

        // The first run is not finished in a new game, so the heroes cannot fall either.
        roster->Initialize(nullptr);
        if (upgraded)
            for (const auto& handle : roster->CharactersInParty())
                if (auto* skills = handle.Get()->GetComponent<SkillsController>())
                    for (CharacterSkill* skill : {skills->skill1.Get(), skills->skill2.Get()})
                        if (skill != nullptr) skill->Upgrade();
        const char* kinds[PackCount] = {"Slimy", "Droid",     "Boggie",          "Mine",            "MutantPlant",
                                        "Planty", "RifleArm", "CrystalCreature", "AlienPorky_Boss", "Frog_Boss"};
        for (int i = 0; i < PackCount; ++i)
            AddPack(std::string("Pack ") + kinds[i], kinds[i], 9.0f, static_cast<float>(i) * 36.0f, 40.0f);
        constexpr int OuterKinds = 8;  // no bosses among the strollers
        for (int i = 0; i < outerPacks; ++i) {
            const int ring = i % 4;
            AddPack("Outer pack " + std::to_string(i), kinds[i % OuterKinds], 25.0f + 10.0f * static_cast<float>(ring),
                    static_cast<float>(i / 4) * 360.0f / static_cast<float>((outerPacks + 3) / 4) +
                        22.5f * static_cast<float>(ring),
                    200.0f);
        }
        runtime.StepSeconds(4.0f);  // the packs wake, close in and the fight is on
    }

    // A pack of ten `distance` metres from the squad's start, in the direction `degrees` from north.
    void AddPack(const std::string& name, const char* kind, float distance, float degrees, float activationRange) {
        const float angle = degrees * engine::Mathf::Deg2Rad;
        AreaSpawner record;
        record.name = name;
        record.enemyType = kind;
        record.enemyCount = PackSize;
        record.timeToReplenishAnEnemy = 5.0f;
        record.spawnAreaRadius = 4.0f;
        record.activationRange = activationRange;
        record.source = "CombatBench";
        EnemyPackSpawner* pack = CombatScene::BuildSpawner(
            record, {distance * std::sin(angle), 0.0f, distance * std::cos(angle)}, nullptr);
        pack->loadOnStart = true;
        packs.push_back(pack);
    }

    engine::Runtime runtime;
    CharactersManager* roster = nullptr;
    std::vector<EnemyPackSpawner*> packs;
};

// Runs the battle a frame an iteration and gives the frame's mean and longest main-thread CPU time and what
// was in play.
void RunBattle(benchmark::State& state, Battle& battle) {
    double cpuTotal = 0.0, cpuLongest = 0.0, frames = 0.0, projectiles = 0.0, enemies = 0.0;
    for (auto _ : state) {
        double cpuStart = ThreadCpuSeconds();
        battle.runtime.Step(1.0f / 60.0f);
        double cpu = ThreadCpuSeconds() - cpuStart;
        cpuTotal += cpu;
        cpuLongest = std::max(cpuLongest, cpu);
        frames += 1.0;
        projectiles += ProjectileManager::Instance()->ProjectilesOut();
        enemies += EnemyManager::Instance()->EnemiesAlive();
    }
    state.counters["cpu_ms_mean"] = cpuTotal / frames * 1e3;
    state.counters["cpu_ms_longest"] = cpuLongest * 1e3;
    state.counters["projectiles"] = projectiles / frames;
    state.counters["enemies"] = enemies / frames;
    state.counters["heroes"] = engine::FindObjectOfType<RosterEnemyParty>(true)->HeroesAlive();
}

void BM_SevenHeroesAgainstSixtyEnemies(benchmark::State& state) {
    Battle battle;
    RunBattle(state, battle);
}
BENCHMARK(BM_SevenHeroesAgainstSixtyEnemies)->Unit(benchmark::kMillisecond)->Iterations(1800);

// The same battle with every hero using its skills, and at least 200 projectiles of mixed kinds in flight: each
// frame tops the count up with straight shots, missiles, lobbed bombs, buckshot, returning stars and pushing
// waves fired from the squad at the packs.
void BM_SevenHeroesWithSkillsAndTwoHundredProjectiles(benchmark::State& state) {
    Battle battle(true);
    const ProjectileType kinds[] = {ProjectileType::LaserBulletRed, ProjectileType::Rocket, ProjectileType::Bomb,
                                    ProjectileType::BuckShot,       ProjectileType::PierceNinjaStar,
                                    ProjectileType::MagneticPush,   ProjectileType::MiniRocket, ProjectileType::Spear};
    const std::uint32_t enemyMask = engine::LayerMask::Bit(engine::LayerMask::NameToLayer(LayerTable::Enemy));
    int next = 0;
    auto topUp = [&] {
        ProjectileManager* manager = ProjectileManager::Instance();
        while (manager->ProjectilesOut() < 200) {
            const ProjectileType kind = kinds[next % 8];
            const float angle = static_cast<float>(next % 36) * 10.0f * engine::Mathf::Deg2Rad;
            ++next;
            const engine::Vector3 from{0.0f, 1.0f, 0.0f};
            const engine::Vector3 to{9.0f * std::sin(angle), 0.5f, 9.0f * std::cos(angle)};
            Projectile* projectile = manager->Spawn(kind, from, engine::Quaternion::LookRotation(to - from));
            if (projectile == nullptr) break;
            projectile->Shoot(ProjectileData(1.0f, 12.0f, 14.0f, enemyMask, enemyMask, nullptr));
            projectile->SetProjectileTarget(to);
            if (auto* star = dynamic_cast<ComeBackProjectile*>(projectile)) star->SetProjectileUser(&battle.roster->GetGameObject());
        }
    };
    // The pools grow to the 200 once, before the measured frames.
    for (int frame = 0; frame < 120; ++frame) {
        topUp();
        battle.runtime.Step(1.0f / 60.0f);
    }
    double cpuTotal = 0.0, cpuLongest = 0.0, frames = 0.0, projectiles = 0.0;
    for (auto _ : state) {
        double cpuStart = ThreadCpuSeconds();
        topUp();
        battle.runtime.Step(1.0f / 60.0f);
        double cpu = ThreadCpuSeconds() - cpuStart;
        cpuTotal += cpu;
        cpuLongest = std::max(cpuLongest, cpu);
        frames += 1.0;
        projectiles += ProjectileManager::Instance()->ProjectilesOut();
    }
    state.counters["cpu_ms_mean"] = cpuTotal / frames * 1e3;
    state.counters["cpu_ms_longest"] = cpuLongest * 1e3;
    state.counters["projectiles"] = projectiles / frames;
    state.counters["enemies"] = EnemyManager::Instance()->EnemiesAlive();
}
BENCHMARK(BM_SevenHeroesWithSkillsAndTwoHundredProjectiles)->Unit(benchmark::kMillisecond)->Iterations(1800);

// Every hero's full kit, upgraded: the heroes fight in parties of up to seven (argument: which party), each
// with its turrets, field, clones, shield, pot, droids, cloud, tornado and passives on short cooldowns.
// Target: at most 1 ms mean per frame.
void BM_EveryHerosFullKit(benchmark::State& state) {
    std::vector<ECharacterType> all;
    for (int i = 0; i < CharacterTypeCount; ++i) all.push_back(static_cast<ECharacterType>(i));
    std::vector<ECharacterType> party;
    for (size_t i = static_cast<size_t>(state.range(0)) * 7; i < all.size() && party.size() < 7; ++i) party.push_back(all[i]);
    Battle battle(true, 0, party, true);
    RunBattle(state, battle);
}
BENCHMARK(BM_EveryHerosFullKit)->DenseRange(0, (CharacterTypeCount - 1) / 7)->Unit(benchmark::kMillisecond)->Iterations(1800);

// The same battle with more awake enemies about it, back to back: argument 0 the enemies in all, argument 1
// whether the crowd's tiers of detail from the world's content apply (0: every agent steers at full quality).
// The squad's movement sets the focus of the tiers. Target: 240 awake enemies in at most 1 ms mean.
void BM_AwakeEnemiesAroundTheSquad(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle battle(false, std::max(0, enemies / Battle::PackSize - Battle::PackCount));
    auto& navigation = engine::Runtime::Current().GetSystem<engine::NavigationSystem>();
    if (state.range(1) != 0) {
        WorldContent world = WorldContent::Load();
        navigation.SetCrowdDetail(world.settings.crowdDetail);
    } else {
        navigation.SetCrowdDetail({});
    }
    RunBattle(state, battle);
    state.counters["tiers"] = static_cast<double>(navigation.CrowdDetail().tiers.size());
}
BENCHMARK(BM_AwakeEnemiesAroundTheSquad)
    ->ArgNames({"enemies", "detail"})
    ->Args({240, 0})
    ->Args({240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

} // namespace
