#pragma once
// The game scene's composition: each subsystem's builder in the dependency order (foundation, heroes, world,
// combat, meta, monetization), each handed what the ones before it made. The save slots of the "Managers" data
// set are made by the foundation in the saved order, so the builders' order never changes the save.
#include "foundation/GameConfig.h"

namespace game {

class GameScene {
public:
    /// With the configuration of content/config/game.json.
    static void Build();
    static void Build(const GameConfig& config);
};

} // namespace game
