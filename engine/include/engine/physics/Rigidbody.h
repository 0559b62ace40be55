#pragma once
// A simulated body. Dynamic bodies are moved by the physics step and write their pose back to the
// Transform after it; kinematic bodies follow their Transform and push dynamic bodies out of the
// way. The body's shape is made of the non-trigger sphere, box and capsule colliders on its own
// object. Moving the Transform of a dynamic body teleports it there at the next step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BodyRecord;
class PhysicsWorld;

enum class ForceMode {
    Force,           ///< mass x distance / time^2, spread over the step
    Acceleration,    ///< distance / time^2, ignoring mass
    Impulse,         ///< mass x distance / time, at once
    VelocityChange,  ///< distance / time, at once, ignoring mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    /// World pose; setting it teleports the body and its Transform.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);

    /// [Units: m/s]
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// [Units: rad/s] about the world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    /// [Units: kg] [Limit: > 0]; other values are refused with a log line.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear and angular damping, [Limit: 0..1] per second fraction as Bullet reads it.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    /// Keeps the body from turning under contacts.
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// Applies a force at the centre of mass (ignored by kinematic bodies).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _freezeRotation = false;
    Vector3 _velocity;         // kept while the body is out of the world
    Vector3 _angularVelocity;
    BodyRecord* _record = nullptr;
    PhysicsWorld* _world = nullptr;
};

} // namespace engine
