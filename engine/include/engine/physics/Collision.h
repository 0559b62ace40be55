#pragma once
// What OnCollisionEnter receives. Pointers are valid during the call only (keep Handles beyond it).
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    /// Contact normal pointing towards the receiving object.
    Vector3 normal;
    /// Distance between the surfaces (negative when they interpenetrate). [Units: m]
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The other object's collider.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    /// The other object's rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other object's layer when the contact began.
    int layer = 0;
    /// Velocity of the other object relative to the receiver just before contact (v_other - v_this).
    /// [Units: m/s]
    Vector3 relativeVelocity;
    /// Impulse that the solver applied to the receiver over this step's contact. [Units: N s]
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

} // namespace engine
