#pragma once
// Forward declarations of the physics module, for headers that only pass its types around.

namespace Engine {

class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
class CharacterController;
class Rigidbody;
class PhysicsWorld;
class Physics;
struct RaycastHit;
struct LayerMask;

} // namespace Engine
