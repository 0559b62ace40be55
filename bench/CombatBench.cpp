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
    explicit Battle(bool withSkills = false) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        LayerTable::Load();
        roster = &engine::GameObject::Create("CharactersManager").AddComponent<CharactersManager>();
        CharacterDataLoader::Load(*roster);
        roster->statManager = &roster->GetGameObject().AddComponent<CharactersStatsManager>();
        roster->onBoardSequenceManager =
            &engine::GameObject::Create("OnBoardSequenceManager").AddComponent<OnBoardSequenceManager>();
        PartySettings party;
        PartyContent::Load(party);
        party.unlockedCharacterSlots = 7;
        party.defaultSpawnCharacters = {ECharacterType::SpaceSoldier, ECharacterType::Archer,   ECharacterType::LogerLuke,
                                        ECharacterType::RocketRon,    ECharacterType::Aerobot,  ECharacterType::FreezerKai,
                                        ECharacterType::SamuRye};
        HeroesScene::Objects heroes = HeroesScene::Build(*roster, party);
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
        const char* kinds[PackCount] = {"Slimy", "Droid",     "Boggie",          "Mine",            "MutantPlant",
                                        "Planty", "RifleArm", "CrystalCreature", "AlienPorky_Boss", "Frog_Boss"};
        for (int i = 0; i < PackCount; ++i) {
            float angle = static_cast<float>(i) * 36.0f * engine::Mathf::Deg2Rad;
            AreaSpawner record;
            record.name = std::string("Pack ") + kinds[i];
            record.enemyType = kinds[i];
            record.enemyCount = PackSize;
            record.timeToReplenishAnEnemy = 5.0f;
            record.spawnAreaRadius = 4.0f;
            record.activationRange = 40.0f;
            record.source = "CombatBench";
            EnemyPackSpawner* pack = CombatScene::BuildSpawner(record, {9.0f * std::sin(angle), 0.0f, 9.0f * std::cos(angle)}, nullptr);
            pack->loadOnStart = true;
            packs.push_back(pack);
        }
        runtime.StepSeconds(4.0f);  // the packs wake, close in and the fight is on
    }

    engine::Runtime runtime;
    CharactersManager* roster = nullptr;
    std::vector<EnemyPackSpawner*> packs;
};

void BM_SevenHeroesAgainstSixtyEnemies(benchmark::State& state) {
    Battle battle;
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

} // namespace
