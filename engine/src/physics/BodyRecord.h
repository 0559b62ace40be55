#pragma once
// The physics world's state of one rigid body.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;
    uint32_t seenChange = 0;
    Vector3 preStepVelocity;
    bool posePushed = false;      // kinematic: the motion state holds the pose of ChangeCount seenChange
    bool countedDynamic = false;  // counted in the world's dynamic bodies (not kinematic when last applied)
};

} // namespace engine
