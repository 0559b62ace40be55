/*
 * Forwards the static physics calls to the PhysicsWorld of the current Runtime; only ClosestPoint
 * goes straight to the collider. The variants of a query differ in how results come back: a single
 * hit, a yes or no, a new vector, or a caller's array filled up to its capacity.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Looked up on each call, not cached, so that calls follow whichever runtime is current.
PhysicsWorld& World() { return Runtime::Current().GetSystem<PhysicsWorld>(); }
} // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t mask, QueryTriggers triggers) {
    return World().Raycast(ray, maxDistance, &hit, mask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggers triggers) {
    // With a null hit the world only answers whether something was hit.
    return World().Raycast(ray, maxDistance, nullptr, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    World().RaycastAll(ray, maxDistance, out, mask, triggers);
    return out;
}

// Returns the number written, not the number found. The world delivers hits nearest first, so five
// hits with a capacity of 2 give the nearest two.
int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance, uint32_t mask,
                             QueryTriggers triggers) {
    if (results == nullptr || capacity <= 0) return 0;
    // Keeps its storage between calls, so repeated casts stop allocating once it has grown; each
    // thread has its own. The world clears it before filling it.
    thread_local std::vector<RaycastHit> all;
    World().RaycastAll(ray, maxDistance, all, mask, triggers);
    int n = 0;
    for (; n < capacity && n < static_cast<int>(all.size()); ++n) results[n] = all[static_cast<size_t>(n)];
    return n;
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit, uint32_t mask,
                         QueryTriggers triggers) {
    return World().SphereCast(ray, radius, maxDistance, &hit, mask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, uint32_t mask, QueryTriggers triggers) {
    // One slot is enough: the world returns the number of results written, here 0 or 1.
    Collider* first = nullptr;
    return World().OverlapSphere(center, radius, &first, 1, mask, triggers) > 0;
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, uint32_t mask,
                       QueryTriggers triggers) {
    Collider* first = nullptr;
    return World().OverlapBox(center, halfExtents, orientation, &first, 1, mask, triggers) > 0;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, uint32_t mask,
                                   QueryTriggers triggers) {
    if (results == nullptr || capacity <= 0) return 0;
    return World().OverlapSphere(center, radius, results, capacity, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t mask, QueryTriggers triggers) {
    std::vector<Collider*> all;
    // Without an array the returned count is 0, so the hits are taken from the vector, which has
    // no capacity limit.
    World().OverlapSphere(center, radius, nullptr, 0, mask, triggers, &all);
    return all;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, Collider** results, int capacity,
                                Quaternion orientation, uint32_t mask, QueryTriggers triggers) {
    if (results == nullptr || capacity <= 0) return 0;
    // When more colliders overlap than fit, those with the lowest instance ids are kept.
    return World().OverlapBox(center, halfExtents, orientation, results, capacity, mask, triggers);
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider& collider) { return collider.ClosestPoint(point); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
// Inverted, as the world stores which layers do collide.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !World().LayersCollide(a, b); }
uint32_t Physics::GetLayerCollisionMask(int layer) { return World().LayerCollisionMask(layer); }
Vector3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(Vector3 gravity) { World().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

} // namespace engine
