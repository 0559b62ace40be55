#pragma once
// Keeps a pack of one enemy kind alive around its position in a world area: fills the pack when the area
// loads, refills it one enemy at a time, wakes the pack up when the party comes near and gives every unit
// back to its pool when the area unloads, remembering how many were alive so that the pack comes back as it
// was plus what would have refilled meanwhile.
#include <limits>
#include <vector>

#include "combat/EEnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "world/IAreaEnemyPack.h"
#include "foundation/IAreaLoadable.h"

namespace engine {
class Transform;
}
class Enemy;
template <class T>
class Pool;

class EnemyPackSpawner : public engine::Component, public IAreaLoadable, public IAreaEnemyPack {
    // Read every frame (the activation check and the refill): first, beside the settings below.
    std::vector<engine::Handle<Enemy>> _enemies;
    engine::Vector2 _vector2Pos;
    bool _isActive = false;

public:
    /// The pack size.
    int enemyCount = 1;
    /// [Units: s] [Limit: > 0]
    float timeToReplenishAnEnemy = 10.0f;
    /// [Units: m] units appear within this radius of the spawner.
    float spawnAreaRadius = 3.0f;
    EEnemyType enemyType = EEnemyType::Droid;
    /// [Units: m] the pack is active while the party mid point is nearer than this.
    float activationRange = 20.0f;
    /// The units are training dummies.
    bool isDummies = false;
    /// A spawner that no area owns (on the test ground) loads itself on its first frame.
    bool loadOnStart = false;
    /// Units alive when the area last unloaded.
    int enemyCountDuringUnload = 0;
    bool isLoaded = false;
    float lastUnloadedTime = std::numeric_limits<float>::lowest();
    /// When the pack was last full or last refilled.
    float replenishedAt = 0.0f;

    engine::Event<> OnSingleEnemyKilled;

    // The area's hooks.
    void LoadableInitialize() override;
    void OnAreaLoaded() override;
    void OnAreaUnloaded() override;
    /// The walking form of OnAreaLoaded: one unit now and one more per ContinueAreaLoad. Units still to come
    /// count as alive when the area unloads first.
    void BeginAreaLoad() override;
    bool IsAreaLoadPending() const override { return _unitsToLoad > 0; }
    void ContinueAreaLoad() override;
    /// A unit's death completed: out of the pack and back to its pool, then OnSingleEnemyKilled.
    virtual void RemoveEnemy(Enemy* enemy);
    virtual bool ShouldReplenish();

    /// While active, whether the pack has a unit; while inactive, whether it would have one on loading.
    bool IsThereAnyEnemy() override;
    int PackEnemyType() const override { return static_cast<int>(enemyType); }
    /// Units alive at the last unload plus one per refill interval since (at least 0).
    int CalculateCurrentEnemyCount() const;
    /// Spawns up to `count` units, at most up to the pack size.
    void ReplenishEnemies(int count);
    /// Every unit without a target takes this one.
    void SetPackTarget(engine::Component* target);
    engine::Transform* GetFirstSpawnedEnemyTransform() const;

    engine::Vector2 Vector2Pos() const { return _vector2Pos; }
    bool IsActive() const { return _isActive; }
    /// The units of the pack, dying ones included.
    const std::vector<engine::Handle<Enemy>>& Enemies() const { return _enemies; }
    int EnemiesInPack() const { return static_cast<int>(_enemies.size()); }
    /// Units of the pack that are not dying.
    int AliveEnemyCount() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    /// Takes the unit out of the pack (no events) and gives it back to its pool.
    void ReleaseEnemy(Enemy& enemy);
    /// Every unit back to its pool without any event (a pack that turned out to be cleared).
    void ReleaseAllSilently();

private:
    Enemy* SpawnEnemy();
    Pool<Enemy>* KindPool() const;
    void RefreshPosition();

    /// How many units may join the pack now: up to `count`, within the pack size.
    int RoomFor(int count);

    int _unitsToLoad = 0;  // of a load spread over frames
    bool _reportedMissingKind = false;
};
