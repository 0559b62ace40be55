#pragma once

/// The plane of a joystick's output direction: XZ puts the screen's y into the world's z.
enum class InputAxis : int { XZ = 0, XY = 1 };
