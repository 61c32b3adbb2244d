/*
 * Stores collider sizes and describes them as a ColliderShape, from which the physics world builds
 * the Bullet shape. Setters bring their input into range and then call ShapeChanged, so a live
 * collider is rebuilt. Sizes are kept unscaled; the object's scale comes in when the shape is
 * built.
 */
#include <Engine/Physics/CharacterController.h>
#include <Engine/Physics/Colliders.h>
#include <cmath>

namespace Engine {

namespace {
float NonNegative(float v) {
    // NaN, infinities and negative values all become 0.
    return std::isfinite(v) && v > 0.f ? v : 0.f;
}
} // namespace

void BoxCollider::SetSize(const Vector3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = _size;
    return s;
}

void SphereCollider::SetRadius(float radius) {
    _radius = NonNegative(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = _radius;
    return s;
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = NonNegative(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = NonNegative(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = _radius;
    s.height = _height;
    s.axis = _direction;
    return s;
}

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    // Lends the collider's own list, so the description must be used before the points change.
    s.points = &_points;
    return s;
}

void CharacterController::SetRadius(float radius) {
    _radius = NonNegative(radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = NonNegative(height);
    ShapeChanged();
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = _radius;
    // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 is described as
    // height 1. The stored height stays 0.6.
    s.height = _height < 2.f * _radius ? 2.f * _radius : _height;
    s.axis = 1;
    return s;
}

} // namespace Engine
