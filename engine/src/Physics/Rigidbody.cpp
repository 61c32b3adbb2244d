/*
 * Holds a body's settings and velocities and forwards them to Bullet. Enabling only queues a
 * rebuild, so for a while there may be no Bullet body; settings then just stay in their fields,
 * and velocities are read from and written to _velocity and _angularVelocity. Once the Bullet body
 * exists, it is the source for velocities, and changed settings reach it through the world's
 * implementation.
 */
#include "BulletMath.h"
#include "PhysicsWorldImpl.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Physics/Rigidbody.h>
#include <cmath>

namespace Engine {

namespace {
btRigidBody* BulletBody(Detail::PhysicsBody* body) {
    return body ? body->Rigid() : nullptr;
}
// NaN and both infinities give 0, so an infinite drag means none rather than full; finite values
// are clamped, such as 1.5 to 1.
float Fraction(float v) {
    return std::isfinite(v) ? (v < 0.f ? 0.f : (v > 1.f ? 1.f : v)) : 0.f;
}
} // namespace

void Rigidbody::OnEnable() {
    _live = true;
    GetWorld().Extension<PhysicsWorld>()._impl->QueueRebuild(GetGameObject());
}

void Rigidbody::OnDisable() {
    _live = false;
    // The extension is looked up with a null check, so a world without physics is left alone.
    if (auto* physics = GetWorld().FindExtension<PhysicsWorld>())
        physics->_impl->OnRigidbodyDisabled(*this);
}

void Rigidbody::PropertiesChanged() {
    if (_body)
        GetWorld().Extension<PhysicsWorld>()._impl->ApplyRigidbodyProperties(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // Zero, negative, NaN and infinite masses all become 1e-6, which keeps the division by _mass
    // in AddForce defined.
    _mass = std::isfinite(kilograms) && kilograms > 1e-6f ? kilograms : 1e-6f;
    PropertiesChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic)
        return;
    _kinematic = kinematic;
    _velocity = _angularVelocity = Vector3(0.f);
    if (_body)
        GetWorld().Extension<PhysicsWorld>()._impl->SetKinematic(*_body, kinematic);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = Fraction(drag);
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = Fraction(drag);
    PropertiesChanged();
}

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* body = BulletBody(_body))
        return Detail::FromBullet(body->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (_kinematic)
        return; // a kinematic body's velocity comes from its motion
    if (btRigidBody* body = BulletBody(_body)) {
        body->setLinearVelocity(Detail::ToBullet(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the
        // change would not move it.
        body->activate(true);
    } else {
        _velocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* body = BulletBody(_body))
        return Detail::FromBullet(body->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (_kinematic)
        return;
    if (btRigidBody* body = BulletBody(_body)) {
        body->setAngularVelocity(Detail::ToBullet(velocity));
        body->activate(true);
    } else {
        _angularVelocity = velocity;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_kinematic)
        return;
    btRigidBody* body = BulletBody(_body);
    // Force and Acceleration need a time step to act over, so they are dropped here. An impulse of
    // 10 on a mass of 2 adds 5 to the stored velocity.
    if (!body) {
        // Not simulated yet: only the instant changes can be kept.
        if (mode == ForceMode::Impulse)
            _velocity += force / _mass;
        else if (mode == ForceMode::VelocityChange)
            _velocity += force;
        return;
    }
    const btVector3 f = Detail::ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides forces by mass, so multiplying first cancels it: an acceleration of 3 on
        // a mass of 2 is applied as a force of 6.
        body->applyCentralForce(f * _mass);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body->setLinearVelocity(body->getLinearVelocity() + f);
        break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = BulletBody(_body);
    // A body that Bullet is merely about to put to sleep still counts as awake.
    return body && !_kinematic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BulletBody(_body))
        body->activate(true);
}

} // namespace Engine
