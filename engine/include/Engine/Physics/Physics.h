#pragma once
// The physics module, and queries on the current world's physics.
//
//   RaycastHit hits[2];
//   int n = Physics::RaycastNonAlloc(ray, hits, length, LayerMask::Of(wallLayer));
//
// Headers: Layers.h (layer names, masks), Collider.h and Colliders.h (shapes),
// Rigidbody.h, CharacterController.h, PhysicsWorld.h (the simulation of a world).

#include <Engine/Physics/CharacterController.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Layers.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/Physics/Rigidbody.h>

namespace Engine {

class Physics {
public:
    // The physics of World::Current() (made if needed), or null without a world.
    static PhysicsWorld* Current();

    // See PhysicsWorld::RaycastNonAlloc. Returns 0 without a world.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               LayerMask mask = LayerMask::All(),
                               TriggerQuery triggers = TriggerQuery::Ignore);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::All(), TriggerQuery triggers = TriggerQuery::Ignore);
};

} // namespace Engine
