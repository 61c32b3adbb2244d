#pragma once
// Collider: the base of every physics shape on a GameObject.
//
// A collider takes part in the physics world while it is enabled and its object
// is active. Without a Rigidbody on its object it is a static collider (or a
// trigger volume) that follows its object's transform; with an enabled Rigidbody
// on the same object it becomes part of that body's shape. Colliders on child
// objects are separate colliders of their own.
//
// Trigger volumes (SetTrigger(true)) never block anything. When a collider
// starts or stops overlapping a trigger, every component on both objects gets
// OnTriggerEnter/OnTriggerExit (disabled components too, so that a trigger can
// switch a behaviour on), called from the physics step after the simulation
// (before FixedUpdate), once per pair of colliders. At least one of the two must
// have a Rigidbody or be a CharacterController, their layers must collide, and
// they must be on different objects.
//
// Changes to a collider's shape take effect at the next physics step or query.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <cstdint>
#include <vector>

namespace Engine {

class Rigidbody;
class PhysicsWorld;

namespace Detail {
struct PhysicsBody;
class PhysicsWorldImpl;
} // namespace Detail

// What a collider looks like, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    Vector3 size{1.f};                            // Box: edge lengths
    float radius = 0.5f;                          // Sphere, Capsule
    float height = 2.f;                           // Capsule: end to end, caps included
    int axis = 1;                                 // Capsule: 0 = X, 1 = Y, 2 = Z
    const std::vector<Vector3>* points = nullptr; // ConvexHull: the hull's points
};

class Collider : public Component {
public:
    // Trigger volumes report overlaps and never block. Default false.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Offset of the shape from the object's origin, local units. Default (0, 0, 0).
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    // Coulomb friction, 0 (ice) and up. Default 0.5. A Rigidbody uses its first collider's.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    // Restitution 0 (no bounce) to 1 (elastic). Default 0. A Rigidbody uses its first collider's.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The enabled Rigidbody this collider is part of, or null.
    Rigidbody* AttachedRigidbody() const;
    // The collider is in the physics world (enabled, on an active object).
    bool IsLive() const { return _live; }

    virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;
    void OnEnable() final;
    void OnDisable() final;
    // Subclasses call this after changing a shape parameter.
    void ShapeChanged();

private:
    friend class Detail::PhysicsWorldImpl;
    friend class Rigidbody;

    Detail::PhysicsBody* _body = nullptr; // the body this collider is part of, once built
    int _childIndex = -1;                 // its shape's index inside a Rigidbody's compound
    Vector3 _center{0.f};
    float _friction = 0.5f;
    float _bounciness = 0.f;
    bool _isTrigger = false;
    bool _live = false;
};

} // namespace Engine
