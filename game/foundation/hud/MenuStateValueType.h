#pragma once
// What one element of a menu state changes.
enum class MenuStateValueType : int { AnchorMovement = 0, Fade = 1, ChangeActiveness = 2, CanvasGroupFade = 3 };
