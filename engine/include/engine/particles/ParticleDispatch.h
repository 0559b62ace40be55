#pragma once
// Delivers particle notifications to the components of an object (they are protected members of
// Component, reached through this one friend).
namespace engine {

class GameObject;

class ParticleDispatch {
public:
    /// OnParticleSystemStopped on every created component of the object, in order.
    static void Stopped(GameObject& object);
    /// OnParticleCollision(other) on every created component of the particles' object.
    static void Collision(GameObject& particlesObject, GameObject& other);
};

} // namespace engine
