/*
 * Gives a game object a simulated body by handing itself to the PhysicsWorld while enabled.
 * Settings such as mass and drag are kept in fields here, and the world is told after a field
 * changes, so they can also be set while disabled. Once a record exists, velocity, force and sleep
 * calls go straight to its Bullet body; without one, velocities are only stored and forces are
 * dropped. Position and rotation are read and written through the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "physics/BodyRecord.h"
#include "physics/BulletConvert.h"

namespace engine {
using bullet::FromBt;
using bullet::ToBt;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    _world = &Runtime::Current().GetSystem<PhysicsWorld>();
    _world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // The null check makes a disable without an earlier enable harmless. Clearing the pointer
    // afterwards makes later setters only store their value.
    if (_world != nullptr) _world->RemoveBody(*this);
    _world = nullptr;
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetPosition(Vector3 position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody on '" + Name() + "': position must be finite");
        return;
    }
    GetTransform().SetPosition(position);  // the next step teleports the body here
}

void Rigidbody::SetRotation(Quaternion rotation) { GetTransform().SetRotation(rotation.Normalized()); }

// Prefers the Bullet body, whose velocity changes as it is simulated; the field serves only while
// there is no record.
Vector3 Rigidbody::Velocity() const {
    return _record != nullptr ? FromBt(_record->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Finite(velocity)) {
        Log::Error("Rigidbody on '" + Name() + "': velocity must be finite");
        return;
    }
    // Stored even when a body exists, so that the getter has a value to return without a record.
    _velocity = velocity;
    if (_record != nullptr) {
        _record->body->setLinearVelocity(ToBt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the new
        // velocity would have no effect.
        _record->body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _record != nullptr ? FromBt(_record->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!Finite(angularVelocity)) {
        Log::Error("Rigidbody on '" + Name() + "': angular velocity must be finite");
        return;
    }
    _angularVelocity = angularVelocity;
    if (_record != nullptr) {
        _record->body->setAngularVelocity(ToBt(angularVelocity));
        _record->body->activate(true);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _kinematic) return;
    _kinematic = kinematic;
    if (_world != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    if (_world != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison also refuses NaN, which fails every ordering test; infinity needs the
    // second check.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on '" + Name() + "': mass must be above 0");
        return;
    }
    _mass = mass;
    if (_world != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Refuses negatives and NaN without a log line; zero is a valid drag.
    if (!(drag >= 0.0f)) return;
    _drag = drag;
    if (_world != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f)) return;
    _angularDrag = angularDrag;
    if (_world != nullptr) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freeze == _freezeRotation) return;
    _freezeRotation = freeze;
    if (_world != nullptr) _world->BodySettingsChanged(*this);
}

// Force and Acceleration add to the force that Bullet applies over its step, while Impulse and
// VelocityChange alter the velocity at once. Without a record, or on a kinematic body, the call is
// dropped and not kept for later.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_record == nullptr || _kinematic || !Finite(force)) return;
    btRigidBody& b = *_record->body;
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Scaling by the mass cancels Bullet's division by it: acceleration 3 on mass 4 becomes force
    // 12, and 12 / 4 is 3 again.
    case ForceMode::Acceleration: b.applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f); break;
    }
    b.activate(true);
}

// Follows the same modes as AddForce, with the world inertia tensor in the place of the mass;
// Bullet keeps only its inverse, hence the inversion for Acceleration.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_record == nullptr || _kinematic || !Finite(torque)) return;
    btRigidBody& b = *_record->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
    }
    b.activate(true);
}

// A body without a record counts as awake.
bool Rigidbody::IsSleeping() const { return _record != nullptr && !_record->body->isActive(); }

void Rigidbody::WakeUp() {
    if (_record != nullptr) _record->body->activate(true);
}

} // namespace engine
