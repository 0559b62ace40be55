#pragma once
// Shows the HUD's central warning line from anywhere in the game.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Singleton.h"
#include "foundation/hud/WarningMessage.h"

class WarningManager : public Singleton<WarningManager> {
public:
    engine::Handle<WarningMessage> warningMessage;
    float defaultShowDuration = 1.6f;  ///< [Units: s]

    /// The manager with its message line on `parent` (the HUD root), hidden until a message comes.
    static WarningManager& Create(engine::ui::RectTransform& parent);

    /// At the message's default place.
    void ShowMessage(const std::string& message);
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPos);
};
