/*
 * Takes units from the pool of the pack's kind into _enemies and gives them back to it. A load
 * works out how many units are due and brings them one by one, Update refills the pack singly and
 * switches it between active and inactive, and an unload notes the count that the next load starts
 * from. A unit that dies comes back through its OnDeathCompleted event, which SpawnEnemy
 * subscribes to and ReleaseEnemy drops. Units are held by handle, so a destroyed one reads as null
 * and is skipped or pruned.
 */
#include "combat/EnemyPackSpawner.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatTypeNames.h"
#include "combat/Enemy.h"
#include "combat/EnemyAttackController.h"
#include "combat/EnemyManager.h"
#include "combat/IEnemyParty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "foundation/extensions/Vector3Extensions.h"
#include "foundation/utilities/MathHelpers.h"

using Kelvo::Extensions::Vector3Extensions;

void EnemyPackSpawner::OnCreate() { RefreshPosition(); }

void EnemyPackSpawner::OnStart() {
    // Read again because the object may have been moved since its creation. Later moves are not
    // followed: Update measures against this stored point.
    RefreshPosition();
    if (EnemyManager* manager = EnemyManager::Instance()) manager->AddEnemyPack(*this);
    if (loadOnStart && !isLoaded) {
        LoadableInitialize();
        OnAreaLoaded();
    }
}

void EnemyPackSpawner::OnDestroy() {
    // The handlers capture this spawner, so they must not outlive it.
    for (const auto& handle : _enemies)
        if (Enemy* enemy = handle.Get()) enemy->OnDeathCompleted.UnsubscribeOwner(this);
    _enemies.clear();
}

void EnemyPackSpawner::RefreshPosition() {
    _vector2Pos = Vector3Extensions::XZ(GetTransform().Position());
}

// With 3 enemies and 10 s per refill this gives -40. A load at time 0 then finds 4 refills due,
// which RoomFor cuts to the 3 that fit.
void EnemyPackSpawner::LoadableInitialize() {
    // The first load counts as a full refill.
    lastUnloadedTime = -(timeToReplenishAnEnemy * static_cast<float>(enemyCount) + 10.0f);
}

void EnemyPackSpawner::OnAreaLoaded() {
    BeginAreaLoad();
    while (IsAreaLoadPending()) ContinueAreaLoad();
}

// A load still pending is finished first, as its remaining count would be overwritten below.
void EnemyPackSpawner::BeginAreaLoad() {
    while (IsAreaLoadPending()) ContinueAreaLoad();
    // Has to come before enemyCountDuringUnload is cleared, because the calculation adds that
    // count.
    _unitsToLoad = RoomFor(CalculateCurrentEnemyCount());
    ContinueAreaLoad();
    replenishedAt = engine::Time::TimeF();
    enemyCountDuringUnload = 0;
    isLoaded = true;
}

// The count drops before the spawn, so a loop on IsAreaLoadPending ends even when nothing can be
// spawned. A failed spawn gives up the rest of the load, and the refill in Update has to make up
// for it.
void EnemyPackSpawner::ContinueAreaLoad() {
    if (_unitsToLoad <= 0) return;
    --_unitsToLoad;
    // A refill or a load at once in between may have filled the pack already.
    if (RoomFor(1) == 0 || SpawnEnemy() == nullptr) _unitsToLoad = 0;
}

void EnemyPackSpawner::OnAreaUnloaded() {
    lastUnloadedTime = engine::Time::TimeF();
    // Units still showing their death count as killed: their deaths are completed now, as the area's sleep
    // would otherwise cut them off (and a fight could never be cleared). Units a load had still to bring
    // count as alive.
    enemyCountDuringUnload = AliveEnemyCount() + _unitsToLoad;
    // Cleared after it went into the count above, so that no load stays pending for an unloaded
    // area.
    _unitsToLoad = 0;
    // Collected into a list of their own, since RemoveEnemy erases from _enemies and would break a
    // loop over it.
    std::vector<engine::Handle<Enemy>> dying;
    for (const auto& handle : _enemies)
        if (Enemy* enemy = handle.Get(); enemy != nullptr && enemy->State() == EEnemyState::Dead) dying.push_back(handle);
    for (const auto& handle : dying)
        if (Enemy* enemy = handle.Get()) RemoveEnemy(enemy);
    ReleaseAllSilently();
    isLoaded = false;
}

// With 2 alive at the unload, 25 s gone and 10 s per refill, the result is 2 + 2 = 4; the started
// third interval does not count. The sum may exceed the pack size, so BeginAreaLoad passes it
// through RoomFor.
int EnemyPackSpawner::CalculateCurrentEnemyCount() const {
    double refilled = 0.0;
    if (timeToReplenishAnEnemy > 0.0f) {
        refilled = std::floor((static_cast<double>(engine::Time::TimeF()) - static_cast<double>(lastUnloadedTime)) /
                              static_cast<double>(timeToReplenishAnEnemy));
    } else {
        refilled = static_cast<double>(enemyCount);  // no refill time: always full
    }
    // Written as a negation so that NaN ends up as 0 too, not just negative values.
    if (!(refilled > 0.0)) refilled = 0.0;
    // Kept within int range: an early question (before the area's initialisation) would overflow otherwise.
    return engine::Mathf::SaturateToInt(static_cast<double>(std::max(0, enemyCountDuringUnload)) + refilled);
}

bool EnemyPackSpawner::IsThereAnyEnemy() {
    // Dying units are still in the list, so an active pack counts as present until its last death
    // has completed.
    if (_isActive) return !_enemies.empty();
    return CalculateCurrentEnemyCount() > 0;
}

int EnemyPackSpawner::AliveEnemyCount() const {
    int alive = 0;
    for (const auto& handle : _enemies)
        if (const Enemy* enemy = handle.Get(); enemy != nullptr && enemy->State() != EEnemyState::Dead) ++alive;
    return alive;
}

Pool<Enemy>* EnemyPackSpawner::KindPool() const {
    EnemyManager* manager = EnemyManager::Instance();
    EnemyTypeData* data = manager != nullptr ? manager->GetEnemyTypeData(enemyType) : nullptr;
    return data != nullptr ? &data->pool : nullptr;
}

int EnemyPackSpawner::RoomFor(int count) {
    // Handles of destroyed units go first, as they would take up room. With a pack size of 5, 3
    // units listed and a count of 4, there is room for 2.
    std::erase_if(_enemies, [](const auto& handle) { return handle.Get() == nullptr; });
    return std::max(0, std::min(count, enemyCount - static_cast<int>(_enemies.size())));
}

void EnemyPackSpawner::ReplenishEnemies(int count) {
    int toSpawn = RoomFor(count);
    for (int i = 0; i < toSpawn; ++i)
        if (SpawnEnemy() == nullptr) break;
    // Restarted even when nothing was spawned, so a failed refill is tried again after a full
    // interval and not on the next frame.
    replenishedAt = engine::Time::TimeF();
}

Enemy* EnemyPackSpawner::SpawnEnemy() {
    Pool<Enemy>* pool = KindPool();
    if (pool == nullptr) {
        // Reported once per spawner, since each later refill would fail in the same way.
        if (!_reportedMissingKind) {
            _reportedMissingKind = true;
            engine::Log::Error("EnemyPackSpawner " + Name() + ": the enemy registry has no " +
                               CombatTypeNames::Name(enemyType) + "; the pack stays empty");
        }
        return nullptr;
    }
    // Angles from 0 to 360 and an inner radius of 0 make the donut a full disc around the spawner.
    engine::Vector3 position = Zubaris::Utilities::MathHelpers::GetRandomPositionFromPartialDonut(
        GetTransform().Position(), 0.0f, 360.0f, 0.0f, spawnAreaRadius);
    engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
    Enemy* enemy = pool->GetNextObject(position, rotation);
    if (enemy == nullptr) return nullptr;
    _enemies.emplace_back(enemy);
    // Subscribed under this spawner as owner, which lets ReleaseEnemy remove it. A pooled unit
    // that kept it would go on reporting its deaths here after being handed out elsewhere.
    enemy->OnDeathCompleted.Subscribe(*this, [this](Enemy* unit) { RemoveEnemy(unit); });
    enemy->SetParentSpawner(this);
    if (isDummies) enemy->SetDummy();
    return enemy;
}

void EnemyPackSpawner::ReleaseEnemy(Enemy& enemy) {
    enemy.OnDeathCompleted.UnsubscribeOwner(this);
    std::erase_if(_enemies, [&enemy](const auto& handle) { return handle.Get() == &enemy || handle.Get() == nullptr; });
    // A unit already back in its pool is left alone: a second release would corrupt the pool's bookkeeping.
    if (enemy.IsAvailableInPool()) return;
    // Without a pool to return to, the unit is just switched off.
    if (Pool<Enemy>* pool = KindPool()) pool->ReleaseItem(&enemy);
    else enemy.GetGameObject().SetActive(false);
}

void EnemyPackSpawner::ReleaseAllSilently() {
    std::vector<engine::Handle<Enemy>> units;
    // The list is emptied by the swap before the loop, because ReleaseEnemy erases from _enemies
    // while the units are being walked.
    units.swap(_enemies);
    for (const auto& handle : units)
        if (Enemy* enemy = handle.Get()) ReleaseEnemy(*enemy);
}

void EnemyPackSpawner::RemoveEnemy(Enemy* enemy) {
    // Only a unit of this pack, once: a second report of the same death neither releases it again nor counts.
    if (enemy == nullptr ||
        std::none_of(_enemies.begin(), _enemies.end(), [enemy](const auto& handle) { return handle.Get() == enemy; }))
        return;
    // Released before the event is raised, so listeners that ask the pack already find it without
    // this unit.
    ReleaseEnemy(*enemy);
    OnSingleEnemyKilled.Raise();
}

bool EnemyPackSpawner::ShouldReplenish() {
    const float now = engine::Time::TimeF();
    // A full pack keeps pushing the timer forward, so the interval runs from the moment a place
    // falls free. Dying units still hold their place, so that moment is the end of the death, not
    // the killing hit.
    if (static_cast<int>(_enemies.size()) >= enemyCount) {
        replenishedAt = now;
        return false;
    }
    return isLoaded && now - replenishedAt > timeToReplenishAnEnemy;
}

void EnemyPackSpawner::SetPackTarget(engine::Component* target) {
    for (const auto& handle : _enemies)
        if (Enemy* enemy = handle.Get())
            if (EnemyAttackController* attack = enemy->AttackController()) attack->SetTargetIfThereIsNoTarget(target);
}

engine::Transform* EnemyPackSpawner::GetFirstSpawnedEnemyTransform() const {
    for (const auto& handle : _enemies)
        if (Enemy* enemy = handle.Get()) return &enemy->GetTransform();
    return nullptr;
}

void EnemyPackSpawner::Update() {
    // Done before the party is looked up, so a loaded pack refills without a party as well.
    if (ShouldReplenish()) ReplenishEnemies(1);
    EnemyManager* manager = EnemyManager::Instance();
    IEnemyParty* party = manager != nullptr ? manager->Party() : nullptr;
    if (party == nullptr) return;
    engine::Vector3 mid = party->PartyMidPoint();
    float distance = engine::Vector2::Distance(Vector3Extensions::XZ(mid), _vector2Pos);
    // Units are told only when the state changes, not on each frame. With a range of 20, a
    // distance of 19.9 activates the pack and exactly 20 deactivates it.
    if (distance < activationRange && !_isActive) {
        _isActive = true;
        // A copy is walked because a unit's reaction may change _enemies.
        std::vector<engine::Handle<Enemy>> units = _enemies;
        for (const auto& handle : units)
            if (Enemy* enemy = handle.Get()) enemy->OnSpawnerActivated();
    } else if (distance >= activationRange && _isActive) {
        _isActive = false;
        std::vector<engine::Handle<Enemy>> units = _enemies;
        for (const auto& handle : units)
            if (Enemy* enemy = handle.Get()) enemy->OnSpawnerDeactivated();
    }
}
