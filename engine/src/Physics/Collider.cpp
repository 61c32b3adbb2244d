/*
 * Turns collider changes into rebuild requests for the owning object. The setters store their
 * value and go through ShapeChanged, which queues nothing while the collider is not live, as
 * OnEnable queues the object anyway.
 */
#include "PhysicsWorldImpl.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>

namespace Engine {

void Collider::OnEnable() {
    _live = true;
    GetWorld().Extension<PhysicsWorld>()._impl->QueueRebuild(GetGameObject());
}

void Collider::OnDisable() {
    _live = false;
    // Looks for the physics world without requiring one, so disabling also works when none is
    // found.
    if (auto* physics = GetWorld().FindExtension<PhysicsWorld>())
        physics->_impl->OnColliderDisabled(*this);
}

void Collider::ShapeChanged() {
    if (_live)
        GetWorld().Extension<PhysicsWorld>()._impl->QueueRebuild(GetGameObject());
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (_center == center)
        return;
    _center = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = friction < 0.f ? 0.f : friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = bounciness < 0.f ? 0.f : (bounciness > 1.f ? 1.f : bounciness);
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A trigger has a body of its own, so this is null for it even beside a Rigidbody.
    return _body && _body->kind == Detail::PhysicsBody::Kind::Rigid ? _body->rigidbody : nullptr;
}

} // namespace Engine
