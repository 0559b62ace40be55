#pragma once
// The hero side of the game scene for tests: the roster with the shipped hero definitions and unit templates,
// party movement on a flat world, auto-targeting's switch, the joystick on the engine's touches and the
// camera rig, built as the game builds them (HeroesScene) but with tuning the test chooses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "heroes/save/PDCharactersManager.h"
#include "heroes/Character.h"
#include "heroes/CharacterControlInputManager.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/CharactersInteractionManager.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/HeroesScene.h"
#include "heroes/IPartyWorld.h"
#include "heroes/OnBoardSequenceState.h"
#include "heroes/LayerTable.h"

namespace herotest {

/// A 200 m square floor at y = 0 with its navigation mesh; the squad starts at `start`.
class FlatWorld : public engine::Component, public IPartyWorld {
public:
    engine::Vector3 start;
    bool busy = false;
    int navigationBuilds = 0;
    int areaRebuilds = 0;
    int townEntries = 0;

    engine::Vector3 StartPoint(bool onBoarding) override { return onBoarding ? start : start + engine::Vector3(0, 0, -10); }
    void SetupNavigation(engine::Vector3) override {
        ++navigationBuilds;
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.25f;
        settings.tileSize = 64;
        std::vector<engine::NavMeshBuildSource> sources{engine::NavMeshBuildSource::Box(
            {200, 1, 200}, engine::Matrix4x4::Translate({0, -0.5f, 0}))};
        engine::Runtime::Current().GetSystem<engine::NavigationSystem>().BuildSync(
            sources, engine::Bounds({0, 0, 0}, {204, 20, 204}), settings);
    }
    void ForceSetUpNewAreas() override { ++areaRebuilds; }
    bool IsNavigationBusy() const override { return busy; }
    void EnterFirstTown() override { ++townEntries; }
};

struct SceneOptions {
    int unlockedSlots = 7;
    float respawnCooldown = 5.0f;
    std::vector<ECharacterType> defaults{ECharacterType::SpaceSoldier, ECharacterType::Archer};
    float deadzone = 0.0f;
    bool dynamicJoystick = false;
};

class HeroSceneTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    CharactersManager* roster = nullptr;
    CharactersMovementManager* movement = nullptr;
    CharactersInteractionManager* interaction = nullptr;
    FlatWorld* world = nullptr;
    CharacterControlInputManager* input = nullptr;
    OnBoardSequenceState* onBoard = nullptr;

    void Build(const SceneOptions& options = {}) {
        ASSERT_TRUE(LayerTable::Load());
        roster = &engine::GameObject::Create("CharactersManager").AddComponent<CharactersManager>();
        ASSERT_TRUE(CharacterDataLoader::Load(*roster));
        roster->statManager = &roster->GetGameObject().AddComponent<CharactersStatsManager>();
        onBoard = &engine::GameObject::Create("OnBoardSequenceManager").AddComponent<OnBoardSequenceState>();
        roster->onBoardSequenceManager = onBoard;
        PartySettings party;
        party.unlockedCharacterSlots = options.unlockedSlots;
        party.respawnCooldown = options.respawnCooldown;
        party.defaultSpawnCharacters = options.defaults;
        party.joystickDeadzone = options.deadzone;
        party.dynamicJoystick = options.dynamicJoystick;
        party.obstaclesLayerMask = engine::LayerMask::Bit(engine::LayerMask::NameToLayer(LayerTable::Obstacle));
        HeroesScene::Objects objects = HeroesScene::Build(*roster, party);
        movement = objects.movement.Get();
        interaction = objects.interaction.Get();
        world = &movement->GetGameObject().AddComponent<FlatWorld>();
        movement->world = world;
        input = CharacterControlInputManager::Instance();
    }

    /// A saved game whose first-run sequence is finished, with these slots and owned heroes.
    static PDCharactersManager Record(std::vector<ECharacterType> slots, int leaderIndex) {
        PDCharactersManager record;
        slots.resize(CharactersManager::MAX_CHARACTER_COUNT, ECharacterType::None);
        record.chosenCharacters = slots;
        record.leaderIndex = leaderIndex;
        record.isOnBoardingSequenceFinished = true;
        record.isStoryIntroWatched = true;
        return record;
    }
    void Own(std::initializer_list<ECharacterType> types, int level = 1) {
        for (ECharacterType type : types) roster->GetCharacterDataFromType(type)->savedData.ownedLevel = level;
    }
    /// Starts from the record with the squad out of any town (the first run finished).
    void Start(const PDCharactersManager& record) { roster->Initialize(&record); }
    void StartNewGame() { roster->Initialize(nullptr); }

    Character* Hero(ECharacterType type) const { return roster->FindPartyHero(type); }
    std::vector<Character*> Party() const {
        std::vector<Character*> heroes;
        for (const auto& handle : roster->CharactersInParty())
            if (Character* hero = handle.Get()) heroes.push_back(hero);
        return heroes;
    }
    void Kill(Character& hero) { hero.Damageable()->ReceiveDamage(100000.0f, nullptr, {}, {}); }
    void Step(float seconds) { runtime.StepSeconds(seconds); }

    // Finger 0 on the touch screen, as the window or a script would report it.
    void Touch(engine::PointerEvent::Type type, float x, float y, int64_t source = 1) {
        engine::PointerEvent e;
        e.type = type;
        e.position = {x, y};
        e.sourceId = source;
        engine::InputSystem::Get().Queue(e);
    }
};

} // namespace herotest
