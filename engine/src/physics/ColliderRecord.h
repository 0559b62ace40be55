#pragma once
// The physics world's state of one collider: its world geometry for queries, its leaf in the query
// tree and, for solid colliders, its Bullet side (a standalone static object, or a child of its
// object's rigid body shape).
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "physics/ColliderGeometry.h"

namespace engine {

struct BodyRecord;

// Watches its collider's transform: a move puts the record on the world's list of moved colliders
// (once until the next sync), so that a sync visits only what moved.
struct alignas(64) ColliderRecord final : Transform::Watcher {
    static constexpr uint32_t NotMoved = ~uint32_t{0};
    void TransformMoved() override { ListMoved(); }
    void ListMoved() {
        if (movedIndex != NotMoved) return;
        movedIndex = static_cast<uint32_t>(moved->size());
        moved->push_back(this);
    }

    // What a sync reads of every moved collider comes first, on the record's first cache line.
    std::vector<ColliderRecord*>* moved = nullptr;  // the world's list of colliders to sync
    uint32_t movedIndex = NotMoved;                 // place in it, while listed
    uint32_t listIndex = 0;                         // place in the world's collider lists
    Transform* transform = nullptr;
    uint32_t seenChange = 0;  // transform ChangeCount at the last sync
    uint32_t gridSlot = 0;    // its slot in the query grid
    bool shapeDirty = true;   // a size or shape setting changed since the last sync
    bool trigger = false;
    Collider* collider = nullptr;
    uint64_t id = 0;          // the collider's instance id: the sort key of every result
    uint32_t triggerIndex = 0;  // place in its trigger list (triggers only)
    Vector3 shapeScale;       // the transform's world scale when the Bullet shape was last checked
    alignas(64) ColliderGeometry geometry;

    // Bullet side (solid colliders only).
    std::unique_ptr<btCollisionShape> shape;  // sphere, box or capsule shape, sized in world units
    Vector3 shapeDims;                        // the sizes `shape` was made with
    uint32_t meshVersion = 0;                 // the mesh tree `object` was given
    Vector3 childOffset;                      // offset inside the body shape
    // Standalone static object; in Bullet's world only while the world's statics are (see PhysicsWorld).
    std::unique_ptr<btCollisionObject> object;
    BodyRecord* body = nullptr;                 // or the body whose shape holds `shape`
};

} // namespace engine
