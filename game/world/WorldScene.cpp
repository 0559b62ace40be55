#include "world/WorldScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "foundation/CollectableManager.h"
#include "foundation/GameManager.h"
#include "heroes/CharactersMovementManager.h"
#include "world/CollectableStorageManager.h"
#include "world/EnvironmentManager.h"
#include "world/PartyWorld.h"
#include "world/ResourceProvider.h"
#include "world/ResourcesScene.h"
#include "world/TeleportManager.h"
#include "world/Building.h"
#include "heroes/CharacterRecruitmentMenu.h"
#include "world/UnlockScreen.h"
#include "world/UnlockablesScene.h"
#include "world/WorldBuilder.h"
#include "world/save/CollectableStoragePDB.h"
#include "world/save/TeleportManagerPDB.h"

WorldScene::Objects WorldScene::Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes,
                                      UiRoot* ui) {
    Objects objects;
    // The world comes from content; a broken world file still leaves an (empty) environment manager.
    EnvironmentManager* environment = WorldBuilder::BuildFromContent();
    if (environment == nullptr)
        environment = &engine::GameObject::Create("EnvironmentManager").AddComponent<EnvironmentManager>();
    objects.environment.Reset(environment);
    // A headless run repeats exactly with the same seed and input: its load pass must not depend on the
    // machine's speed.
    if (engine::Application::IsHeadless()) environment->fixedLoadStepsPerFrame = HeadlessLoadStepsPerFrame;
    // The camera's wide picture reaches past the block: what it shows is loaded ahead of it.
    environment->preloadInView = true;

    auto* storage = GameSceneRoot::AddSaved<CollectableStorageManager, CollectableStoragePDB>(
        foundation, SaveFormat::CollectableStorageId);
    objects.storage.Reset(storage);
    auto* teleports = GameSceneRoot::AddSaved<TeleportManager, TeleportManagerPDB>(foundation, SaveFormat::TeleportManagerId);
    objects.teleports.Reset(teleports);

    if (CollectableManager* catalogue = foundation.catalogue.Get()) {
        catalogue->storageManager.Reset(storage);
        ConnectResourceSearch(*catalogue, *environment);
    }
    if (GameManager* game = foundation.game.Get()) {
        engine::Handle<EnvironmentManager> areas(environment);
        game->initializeWorld = [areas] {
            EnvironmentManager* manager = areas.Get();
            if (manager == nullptr) return false;
            manager->Initialize();
            return true;
        };
        engine::Handle<TeleportManager> teleportHandle(teleports);
        game->teleportToBase = [teleportHandle] {
            TeleportManager* manager = teleportHandle.Get();
            if (manager == nullptr) return false;
            manager->StartRoutine(manager->TeleportToBaseCoroutine());
            return true;
        };
    }

    // The areas' resource nodes (on the layer table the heroes' builder loaded), the resource models and the
    // storage tuning.
    ResourcesScene::Build(CollectablesContent::Load(), environment, foundation.catalogue.Get(), nullptr);

    if (CharactersMovementManager* movement = heroes.movement.Get()) {
        PartyWorld& world = movement->GetGameObject().AddComponent<PartyWorld>();
        world.movementManager = movement;
        world.onBoardingStartPoint = heroes.party.onBoardingStartPoint;
        world.firstTownLeaderSpawnPoint = heroes.party.firstTownLeaderSpawnPoint;
        world.testGroundFile = heroes.party.testGround;
        movement->world = &world;
        objects.partyWorld.Reset(&world);
    }

    // The payables come after the areas, and their data sets after the "Managers" set.
    UnlockScreen* screen = ui != nullptr ? &UnlockScreen::Build(*ui) : nullptr;
    objects.unlockScreen.Reset(screen);
    const UnlockablesScene::Objects payables =
        UnlockablesScene::Build(*environment, foundation.persistentData.Get(), screen, foundation.level.Get());
    // The pub opens the recruitment screen once it is built.
    for (const auto& prop : payables.props)
        if (auto* building = dynamic_cast<Building*>(prop.Get());
            building != nullptr && building->buildingType == BuildingType::CharacterRecruitmentPub)
            building->attachedMenu.Reset(heroes.pub.Get());
    return objects;
}

void WorldScene::ConnectResourceSearch(CollectableManager& catalogue, EnvironmentManager& environment) {
    engine::Handle<EnvironmentManager> areas(&environment);
    catalogue.resourceProviderSearch = [areas](int neighbourOffset, CollectableType collectableType) -> engine::Component* {
        EnvironmentManager* manager = areas.Get();
        return manager != nullptr ? manager->FindResourceProviderInNeighboursFromIndex(neighbourOffset, collectableType)
                                  : nullptr;
    };
}
