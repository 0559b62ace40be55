#pragma once
// Calls the contact notifications of every component of an object. Components are collected first,
// so handlers may add, remove or destroy components and objects while the delivery runs; components
// destroyed meanwhile (or whose OnCreate never ran) are skipped. Delivery does not depend on the
// component's enabled flag, as contacts concern the object.
namespace engine {

class Collider;
class GameObject;
struct Collision;

class PhysicsDispatch {
public:
    static void TriggerEnter(GameObject& target, Collider& other);
    static void TriggerExit(GameObject& target, Collider& other);
    static void CollisionEnter(GameObject& target, const Collision& collision);
};

} // namespace engine
