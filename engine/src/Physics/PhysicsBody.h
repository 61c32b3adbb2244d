#pragma once
// One object of the Bullet world and the engine components it stands for.
// Private to the physics module.

#include <Engine/Core/Math.h>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace Engine {
class Collider;
class Rigidbody;
class CharacterController;
class GameObject;
class Transform;
} // namespace Engine

namespace Engine::Detail {

struct PhysicsBody {
    enum class Kind : std::uint8_t {
        Static,    // a collider without a Rigidbody
        Trigger,   // a trigger volume (with or without a Rigidbody on its object)
        Rigid,     // a Rigidbody and the solid colliders of its object
        Character, // a CharacterController
    };
    // Bits in the Bullet object's user index, read by the pair filter and the queries.
    enum Flags : int {
        FlagTrigger = 1,
        FlagHasBody = 2, // a Rigidbody (kinematic or not) or a character: may set off triggers
        FlagDynamic = 4, // moved by the simulation
        FlagCharacter = 8,
    };

    Kind kind = Kind::Static;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider* collider = nullptr;   // Static, Trigger, Character
    Rigidbody* rigidbody = nullptr; // Rigid
    std::vector<Collider*> parts;   // Rigid: the collider of each compound child
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;                   // the object's shape
    std::vector<std::unique_ptr<btCollisionShape>> partShapes; // Rigid: compound children
    bool compound = false;
    Vector3 offset{0.f};       // Static, Trigger: scaled centre in object space; Character: in world axes
    Vector3 scale{1.f};        // lossy scale the shapes were built for
    std::uint64_t version = 0; // transform version the Bullet pose was last taken from or written to
    float halfHeight = 0.f;    // Character: half the capsule's height, caps included, world units
    int layer = 0;
    int group = 0; // Bullet filter group and mask (layer bit, collision matrix row)
    int mask = 0;
    std::size_t index = 0; // position in the world's body list

    // Character: how to leave what overlapped the capsule at the last step.
    struct Push {
        Vector3 normal{0.f}; // away from the obstacle
        float depth = 0.f;
    };
    std::array<Push, 8> pushes{};
    int pushCount = 0;
    std::uint64_t pushVersion = 0; // transform version the pushes were measured at

    bool IsTrigger() const { return kind == Kind::Trigger; }
    bool IsDynamic() const;
    btRigidBody* Rigid() const;
    // The collider behind a shape part index reported by Bullet (-1 when not a compound).
    Collider* ColliderOfPart(int part) const;
};

} // namespace Engine::Detail
