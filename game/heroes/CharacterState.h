#pragma once
// What a hero on the map is doing. The values are part of the report format.

enum class CharacterState : int {
    Idle = 0,        ///< standing with the party (stopping distance 3)
    Walking = 1,     ///< following the party's movement
    Interacting = 2, ///< busy with a target
    Dead = 3,        ///< waiting for its respawn countdown
    IdleInTown = 4,  ///< standing at a town idle spot (only the leader walks in a town)
};

constexpr const char* CharacterStateName(CharacterState state) {
    switch (state) {
    case CharacterState::Idle: return "Idle";
    case CharacterState::Walking: return "Walking";
    case CharacterState::Interacting: return "Interacting";
    case CharacterState::Dead: return "Dead";
    case CharacterState::IdleInTown: return "IdleInTown";
    }
    return "Unknown";
}
