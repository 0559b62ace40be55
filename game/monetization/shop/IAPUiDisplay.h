#pragma once
// One product card of a sub-panel: its amount, its price and its buy button (the card is the button's parent).
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

struct IAPUiDisplay {
    engine::Handle<engine::ui::Text> countTmp;
    engine::Handle<engine::ui::Text> costTmp;
    engine::Handle<engine::ui::Button> button;
};
