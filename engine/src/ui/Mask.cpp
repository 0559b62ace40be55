/*
 * Stores the mask graphic setting and marks the UI as changed.
 */
#include "engine/ui/Mask.h"

namespace engine::ui {

void Mask::SetShowMaskGraphic(bool on) {
    _showMaskGraphic = on;
    MarkUiChanged();
}

} // namespace engine::ui
