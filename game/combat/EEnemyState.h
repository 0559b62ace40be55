#pragma once
// What an enemy unit is doing; written by the unit and by its combat brain.

enum class EEnemyState : int {
    Idle = 0,
    Chasing = 1,
    Attacking = 2,
    Dead = 3,
};
