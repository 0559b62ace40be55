#pragma once
#include <cstdint>

/// Who takes input: the world (heroes, camera) or a UI panel.
enum class GameplayState : std::int32_t { Game = 0, UI = 1 };
