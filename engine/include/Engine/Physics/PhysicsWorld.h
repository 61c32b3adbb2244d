#pragma once
// PhysicsWorld: the Bullet simulation of one World, made on first use
// (world.Extension<PhysicsWorld>(), which colliders do themselves).
//
// Each fixed step (FramePhase::Physics, Time::FixedDeltaTime() seconds) runs:
//   1. pending collider and body changes are built; bodies whose transform moved
//      since the last step follow it (kinematic bodies, triggers, static colliders,
//      teleported dynamic bodies);
//   2. one simulation step;
//   3. dynamic bodies write their pose back to their transforms;
//   4. trigger overlaps that began or ended in this step are dispatched
//      (OnTriggerEnter/OnTriggerExit), never from inside Bullet's callbacks.
// The world then runs FixedUpdate.
//
// Trigger pairs: a pair ends when the two stop overlapping or when either
// collider leaves the world (disabled, or its object deactivated); its exit is
// dispatched at the next step, to both objects. A destroyed collider's pairs end
// without callbacks: there is no collider left to hand over.
//
// Queries (ray casts, CharacterController::Move) first bring every body up to
// date with its transform, so they see what the game set this frame.

#include <Engine/Core/Camera.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Layers.h>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>

namespace Engine {

class Collider;

namespace Detail {
class PhysicsWorldImpl;
} // namespace Detail

// Whether a query reports trigger volumes.
enum class TriggerQuery : std::uint8_t { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr; // valid until the end of the frame
    Vector3 point{0.f};           // world position of the hit
    Vector3 normal{0.f};          // surface normal at the hit, unit length
    float distance = 0.f;         // from the ray's origin, world units
};

class PhysicsWorld final : public WorldExtension, public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // World units per second². Default (0, -9.81, 0).
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // Collision matrix: whether objects on layers a and b collide and trigger each
    // other (queries ignore the matrix and use their own mask). Default: all pairs.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Fills `hits` with the nearest hits along the ray, nearest first, and returns
    // how many it filled. Only colliders on layers in `mask`. Allocates nothing.
    // A collider that contains the ray's origin is not reported.
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::All(), TriggerQuery triggers = TriggerQuery::Ignore);
    // The nearest hit, if any.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::All(), TriggerQuery triggers = TriggerQuery::Ignore);

    // Brings every body up to date with its transform now (queries do it themselves).
    void SyncTransforms();
    // Runs one step of `deltaTime` seconds; the world does this in its physics phase.
    void Step(float deltaTime);

    // Bodies in the simulation (a Rigidbody with its colliders counts once).
    std::size_t BodyCount() const;

    void Run(World& world, FramePhase phase, float deltaTime) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    World& _world;
    std::unique_ptr<Detail::PhysicsWorldImpl> _impl;
};

} // namespace Engine
