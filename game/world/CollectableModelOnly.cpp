/*
 * Flies a pooled resource model from its spawn point to the ground and on to a target, and credits
 * one unit when the fall completes. The movement component does the motion and calls back twice:
 * once for the landing, once to release the object. Release returns it to the pool of its type,
 * where scale, movement and trail are reset for the next use.
 */
#include "world/CollectableModelOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "foundation/utilities/SoundManager.h"
#include "world/CollectableModelPools.h"
#include "world/CollectableMovementBehavior.h"

void CollectableModelOnly::OnCreate() {
    // Taken once at creation, before a movement can change the scale; OnPoolRelease restores it.
    _orgScale = GetTransform().LocalScale();
    _meshFilter.Reset(GetComponent<engine::MeshFilter>());
}

// Picks a mesh on each enabling, so a reused object can look different from its last use. With no
// options the mesh stays as it is.
void CollectableModelOnly::OnEnable() {
    if (meshOptions.empty()) return;
    if (engine::MeshFilter* filter = _meshFilter.Get())
        filter->SetSharedMesh(meshOptions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(meshOptions.size())))]);
}

CollectableMovementBehavior* CollectableModelOnly::MovementBehavior() {
    // Looked up on first need and kept. When none is found, the next call searches again.
    if (_movementBehavior.Get() == nullptr) _movementBehavior.Reset(GetComponent<CollectableMovementBehavior>());
    return _movementBehavior.Get();
}

void CollectableModelOnly::CreditType(CollectableType type, engine::Vector3 point) {
    if (auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance())
        messages->ShowFlyingMessage("+1", point, engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 1.0f);
    if (auto* sound = Zubaris::Utilities::SoundManager::Instance()) sound->pickup.PlayNext3D(point, 0.6f, 0.0f);
    // With the storage full the stock stays at the capacity; the "+1" shows all the same, and a "STORAGE FULL"
    // above it now and then tells the player why the counter does not move.
    ResourceManager* wallet = ResourceManager::Instance();
    // The message and the sound have already played, so without a wallet only the credit is left
    // out.
    if (wallet == nullptr) return;
    const int before = wallet->GetResourceAmount(type);
    wallet->AddResource(type, 1, true, true);
    // An unchanged amount is how a full storage is recognised: at a capacity of 50, going from 49
    // to 50 returns here, while 50 staying 50 goes on to the announcement.
    if (wallet->GetResourceAmount(type) != before) return;
    // One time shared by all collectables, so many landings at once give one announcement. It
    // starts far in the past so that the first one is not held back by the interval.
    static double lastAnnounced = -1000.0;
    const double now = engine::Time::TimeSinceStart();
    if (now - lastAnnounced < StorageFullAnnounceInterval) return;
    lastAnnounced = now;
    if (auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance())
        messages->ShowFlyingMessage("STORAGE FULL", point + engine::Vector3(0.0f, 0.8f, 0.0f),
                                    engine::Color(1.0f, 0.55f, 0.1f, 1.0f), 0.8f);
}

// Reads the position when the landing is reported, so the message appears where the model is at
// that moment.
void CollectableModelOnly::CreditLanding() { CreditType(collectableType, GetTransform().Position()); }

void CollectableModelOnly::PickupMove(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* target,
                                      const CollectableMovementData* movementData) {
    MoveToTarget(spawnPoint, groundPoint, target, movementData, [this] { CreditLanding(); });
}

void CollectableModelOnly::PickupMoveEnemyKilled(engine::Vector3 spawnPoint, engine::Vector3 groundPoint,
                                                 engine::Transform* target) {
    // Null means no custom movement data; the other overload passes the caller's data by address.
    PickupMove(spawnPoint, groundPoint, target, nullptr);
}

void CollectableModelOnly::PickupMoveEnemyKilled(engine::Vector3 spawnPoint, engine::Vector3 groundPoint,
                                                 engine::Transform* target, const CollectableMovementData& customMovement) {
    PickupMove(spawnPoint, groundPoint, target, &customMovement);
}

void CollectableModelOnly::MoveToTarget(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* target,
                                        const CollectableMovementData* movementData,
                                        std::function<void()> onFallCompleted) {
    CollectableMovementBehavior* movement = MovementBehavior();
    if (movement == nullptr) {
        // A template without a movement: land at once, so what the landing gives is never lost.
        if (onFallCompleted) onFallCompleted();
        // Comes after the callback, which still needs the object's position and type from before
        // the reset.
        ReleaseSelf();
        return;
    }
    movement->Execute(spawnPoint, groundPoint, target, movementData, std::move(onFallCompleted), [this] { ReleaseSelf(); });
}

void CollectableModelOnly::ReleaseSelf() {
    // Ignores a second release, so the same object cannot enter the pool twice.
    if (IsAvailableInPool()) return;
    CollectableModelPools* pools = CollectableModelPools::Instance();
    // The pool is chosen by collectableType, so the type must not change between taking the object
    // and releasing it. Without a pool the object is only switched off.
    Pool<CollectableModelOnly>* pool = pools != nullptr ? pools->GetModelOnlyPool(collectableType) : nullptr;
    if (pool != nullptr) pool->ReleaseItem(this);
    else GetGameObject().SetActive(false);
}

void CollectableModelOnly::OnPoolRelease() {
    if (CollectableMovementBehavior* movement = MovementBehavior()) movement->ResetObject();
    // Follows the movement's reset, so the original scale is what remains.
    GetTransform().SetLocalScale(_orgScale);
    // Drops the old trail points, which could otherwise draw a streak from the last place to the
    // next spawn point.
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}
