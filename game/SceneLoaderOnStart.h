#pragma once
#include "engine/core/Component.h"

namespace game {

/// Loads another scene on its first frame (the boot scene's hand-over to the game scene).
class SceneLoaderOnStart : public engine::Component {
public:
    int sceneIndex = 1;

protected:
    void OnStart() override;
};

} // namespace game
