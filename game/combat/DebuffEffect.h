#pragma once
// Timed effects that projectiles and skill props put on enemies.

enum class DebuffEffect : int {
    Immobilization = 0,
};
