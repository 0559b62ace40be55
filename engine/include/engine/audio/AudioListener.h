#pragma once
// Where 3D sounds are heard from (usually on the main camera). Without one, the main camera's
// position is used, else the world origin.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
