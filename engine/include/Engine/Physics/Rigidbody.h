#pragma once
// Rigidbody: makes its object's colliders one simulated body.
//
// Dynamic bodies are moved by the simulation, and their pose is written back to
// the object's transform after every physics step. Kinematic bodies follow their
// transform instead (move the transform, or a parent, and the body goes along,
// pushing dynamic bodies out of its way). Moving a dynamic body's transform from
// code teleports it, keeping its velocity. Colliders on the same object make up
// the body's shape (triggers among them stay separate trigger volumes).

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <cstdint>

namespace Engine {

namespace Detail {
struct PhysicsBody;
class PhysicsWorldImpl;
} // namespace Detail

enum class ForceMode : std::uint8_t {
    Force,          // newtons, applied over the next step (uses mass)
    Acceleration,   // metres per second², over the next step (ignores mass)
    Impulse,        // newton-seconds, at once (uses mass)
    VelocityChange, // metres per second, at once (ignores mass)
};

class Rigidbody final : public Component {
public:
    // Kilograms, above 0. Default 1.
    float Mass() const { return _mass; }
    void SetMass(float kilograms);
    // Kinematic bodies follow their transform and are not moved by forces. Default false.
    // Switching takes effect at once; a body made dynamic starts at rest.
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    // Default true.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Fraction of linear speed lost per second, 0..1. Default 0.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    // Fraction of angular speed lost per second, 0..1. Default 0.05.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // World units per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // The simulation has put the body to rest (it wakes when touched or pushed).
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::PhysicsWorldImpl;
    void PropertiesChanged();

    Detail::PhysicsBody* _body = nullptr;
    Vector3 _velocity{0.f}; // kept while no simulated body exists
    Vector3 _angularVelocity{0.f};
    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _live = false;
};

} // namespace Engine
