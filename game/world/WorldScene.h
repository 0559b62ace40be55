#pragma once
// The world's scene builder: the areas from the world content (an empty environment manager when the content
// has no world), the resource storage and the teleports on their save slots, and the party's view of the world
// on the movement object. It hands the foundation's catalogue the storage and the node search, and the game
// root its world start-up and its way back to base.
#include "engine/core/Handle.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/HeroesScene.h"

class CollectableManager;
class CollectableStorageManager;
class EnvironmentManager;
class PartyWorld;
class TeleportManager;
class UiRoot;
class UnlockScreen;

class WorldScene {
public:
    struct Objects {
        engine::Handle<EnvironmentManager> environment;
        engine::Handle<CollectableStorageManager> storage;
        engine::Handle<TeleportManager> teleports;
        engine::Handle<PartyWorld> partyWorld;
        engine::Handle<UnlockScreen> unlockScreen;
    };

    /// Contents told a frame while the squad walks, in headless runs (see EnvironmentManager).
    static constexpr int HeadlessLoadStepsPerFrame = 2;

    /// With `ui` the world's menus (the unlock screen) are added to it. The areas' payables are built in any case.
    static Objects Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes,
                         UiRoot* ui = nullptr);
    /// The catalogue's nearest-node search asks this environment's rings.
    static void ConnectResourceSearch(CollectableManager& catalogue, EnvironmentManager& environment);
};
