#pragma once
// CharacterController: an upright capsule moved by code, not by forces.
//
// Move(motion), usually called from Update, moves the capsule by `motion` as
// far as the world lets it: it stops at obstacles and slides along them, keeps
// SkinWidth of clearance from every surface, climbs ledges up to StepOffset
// high, and is pushed out of anything that moved into it since the last
// physics step. It collides with non-trigger colliders whose layer collides
// with its own, other than those on its own object and its children. It is a
// solid, kinematic obstacle for rigid bodies, and it sets off triggers.
// Move allocates nothing. A disabled controller does not move; setting its
// transform moves it anywhere, without collision.
//
// The capsule stays upright whatever the object's rotation; Center is added to
// the object's position.

#include <Engine/Physics/Collider.h>
#include <cstdint>

namespace Engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController final : public Collider {
public:
    // World units. Default 0.5.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // World units, end to end, caps included; at least twice the radius. Default 2.
    float Height() const { return _height; }
    void SetHeight(float height);
    // Clearance kept from every surface, world units. Default 0.08.
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float skin) { _skinWidth = skin < 0.f ? 0.f : skin; }
    // Highest ledge climbed while moving sideways, world units. Default 0.3.
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset < 0.f ? 0.f : offset; }
    // Moves shorter than this are ignored, world units. Default 0.001.
    float MinMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float distance) { _minMoveDistance = distance < 0.f ? 0.f : distance; }

    // Moves by `motion` (world units) with collision; returns which sides were touched.
    CollisionFlags Move(const Vector3& motion);
    // The last Move touched ground below.
    bool IsGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
    CollisionFlags LastFlags() const { return _flags; }
    // Distance actually moved by the last Move over that frame's delta time, units per second.
    Vector3 Velocity() const { return _velocity; }

    ColliderShape Shape() const override;

private:
    friend class Detail::PhysicsWorldImpl;
    float _radius = 0.5f;
    float _height = 2.f;
    float _skinWidth = 0.08f;
    float _stepOffset = 0.3f;
    float _minMoveDistance = 0.001f;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity{0.f};
    bool _warnedDisabled = false;
};

} // namespace Engine
