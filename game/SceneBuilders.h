#pragma once
// The game's build list: scene 0 starts the services and then loads scene 1, which holds the game.
// Each scene is one builder, called by the scene manager when the scene loads.
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

class SceneBuilders {
public:
    static constexpr int BootSceneIndex = 0;
    static constexpr int GameSceneIndex = 1;

    /// The build list in index order.
    static std::vector<engine::SceneEntry> BuildList();
    static void BuildBootScene();
    static void BuildGameScene();
};

} // namespace game
