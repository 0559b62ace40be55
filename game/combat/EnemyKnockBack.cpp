/*
 * Turns a hit into a short tween of the enemy's transform, moving it directly instead of through
 * its navigation agent. Push takes the direction from FlatDirection, stops the current walk and
 * lets ClampToMesh shorten the way before the tween starts.
 */
#include "combat/EnemyKnockBack.h"

#include "combat/EEnemyState.h"
#include "combat/Enemy.h"
#include "combat/EnemyNavigationController.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/tween/Tweens.h"

engine::Vector3 EnemyKnockBack::FlatDirection(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 delta = to - from;
    float length = delta.Magnitude();
    // Avoids dividing by a length near zero; Push then aims at the unit's own position.
    if (length < 1e-5f) return engine::Vector3::Zero();
    delta = delta / length;
    return {delta.x, 0.0f, delta.z};
}

engine::Vector3 EnemyKnockBack::ClampToMesh(engine::Vector3 start, engine::Vector3 end) {
    engine::NavMeshHit onMesh;
    if (!engine::NavMesh::SamplePosition(start, 1.0f, onMesh)) return start;
    engine::NavMeshHit wall;
    // Only x and z come from the wall. The height is that of `end`, which in Push equals the
    // unit's own.
    if (engine::NavMesh::Raycast(onMesh.position, end, wall)) return {wall.position.x, end.y, wall.position.z};
    return end;
}

bool EnemyKnockBack::Push(Enemy& enemy, engine::Vector3 from, float distance, float duration) {
    if (enemy.isBoss || enemy.State() == EEnemyState::Dead || distance <= 0.0f) return false;
    engine::Transform& transform = enemy.GetTransform();
    const engine::Vector3 start = transform.Position();
    const engine::Vector3 direction = FlatDirection(from, start);
    if (EnemyNavigationController* navigation = enemy.NavigationController()) {
        engine::NavMeshAgent* agent = navigation->Agent();
        // A frozen unit has its agent disabled, and StopMoving would lift that pause, so the
        // freeze outlasts the push.
        if (agent != nullptr && agent->IsEnabled()) navigation->StopMoving();
    }
    // An end point off the mesh would leave the unit unable to path for good.
    engine::Vector3 end = ClampToMesh(start, start + direction * distance);
    engine::Tweens::Move(transform, end, duration);
    return true;
}
