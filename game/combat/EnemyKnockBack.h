#pragma once
// Pushes an enemy along the ground: the magnetic wave and the shotgun's knock-back share it. Bosses are never
// pushed. The end point is kept on the navigation mesh (a wall stops the push where it meets it), so a pushed
// unit can always walk again.
#include "engine/math/Vector3.h"

class Enemy;

class EnemyKnockBack {
public:
    /// Pushes `enemy` by `distance` along the ground-plane direction from `from` to the enemy over `duration`
    /// seconds. Nothing for a boss, a dead unit or a zero distance. Returns whether a push started.
    static bool Push(Enemy& enemy, engine::Vector3 from, float distance, float duration);
    /// The unit ground-plane direction from `from` to `to` (zero when they are closer than 1e-5).
    static engine::Vector3 FlatDirection(engine::Vector3 from, engine::Vector3 to);
    /// Where a push from `start` toward `end` stops on the mesh: `end` when the way is free, the wall point
    /// when a wall stops it, and `start` when `start` is off the mesh (a unit off the mesh is not moved).
    static engine::Vector3 ClampToMesh(engine::Vector3 start, engine::Vector3 end);
};
