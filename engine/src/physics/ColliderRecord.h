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
struct ColliderRecord final : Transform::Watcher {
    static constexpr size_t NotMoved = ~size_t{0};
    void TransformMoved() override { ListMoved(); }
    void ListMoved() {
        if (movedIndex != NotMoved) return;
        movedIndex = moved->size();
        moved->push_back(this);
    }

    std::vector<ColliderRecord*>* moved = nullptr;  // the world's list of colliders to sync
    size_t movedIndex = NotMoved;                   // place in it, while listed
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    uint64_t id = 0;  // the collider's instance id: the sort key of every result
    size_t listIndex = 0;     // place in the world's collider lists
    size_t triggerIndex = 0;  // place in its trigger list (triggers only)
    bool trigger = false;
    ColliderGeometry geometry;
    uint32_t seenChange = 0;  // transform ChangeCount at the last sync
    bool shapeDirty = true;   // a size or shape setting changed since the last sync
    Vector3 shapeScale;       // the transform's world scale when the Bullet shape was last checked
    // Place in the query grid, and the bounds it was filed with.
    int gridX0 = 0, gridZ0 = 0, gridX1 = -1, gridZ1 = -1;
    Bounds gridBox;
    bool gridBig = false;
    // Where its entry stood in each of its first cells' buckets when last seen there (other colliders
    // leaving a bucket may move it; then the bucket is searched).
    static constexpr int GridHints = 4;
    uint32_t gridHint[GridHints] = {};

    // Bullet side (solid colliders only).
    std::unique_ptr<btCollisionShape> shape;  // sphere, box or capsule shape, sized in world units
    Vector3 shapeDims;                        // the sizes `shape` was made with
    uint32_t meshVersion = 0;                 // the mesh tree `object` was given
    Vector3 childOffset;                      // offset inside the body shape
    std::unique_ptr<btCollisionObject> object;  // standalone static object
    bool poseStale = false;                     // `object` lags behind the transform
    BodyRecord* body = nullptr;                 // or the body whose shape holds `shape`
};

} // namespace engine
