/*
 * Forwards the public physics calls to the Bullet-side implementation and ties it to the frame.
 * The constructor registers the world as a system, so Run steps the simulation in the physics
 * phase. The static Physics calls find the current world's PhysicsWorld and go through the same
 * members.
 */
#include "PhysicsWorldImpl.h"

#include <Engine/Physics/Physics.h>

namespace Engine {

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _impl(std::make_unique<Detail::PhysicsWorldImpl>()) {
    _world.AddSystem(FramePhase::Physics, *this);
}

PhysicsWorld::~PhysicsWorld() {
    // This runs before _impl is destroyed, so no frame can reach Run once the implementation is
    // gone.
    _world.RemoveSystem(*this);
}

Vector3 PhysicsWorld::Gravity() const {
    return _impl->Gravity();
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _impl->SetGravity(gravity);
}
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    _impl->SetLayerCollision(a, b, collide);
}
bool PhysicsWorld::LayersCollide(int a, int b) const {
    return _impl->LayersCollide(a, b);
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance,
                                  LayerMask mask, TriggerQuery triggers) {
    return _impl->Raycast(ray, hits, maxDistance, mask, triggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           TriggerQuery triggers) {
    // A one-element span makes the search keep just the nearest hit. `hit` is left untouched when
    // nothing is struck.
    return _impl->Raycast(ray, std::span<RaycastHit>(&hit, 1), maxDistance, mask, triggers) > 0;
}

void PhysicsWorld::SyncTransforms() {
    _impl->SyncTransforms();
}
void PhysicsWorld::Step(float deltaTime) {
    _impl->Step(deltaTime);
}
std::size_t PhysicsWorld::BodyCount() const {
    return _impl->BodyCount();
}

void PhysicsWorld::Run(World&, FramePhase phase, float deltaTime) {
    if (phase == FramePhase::Physics)
        _impl->Step(deltaTime);
}

PhysicsWorld* Physics::Current() {
    World* world = World::Current();
    // Without a current world the casts below report no hit instead of failing.
    return world ? &world->Extension<PhysicsWorld>() : nullptr;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, LayerMask mask,
                             TriggerQuery triggers) {
    PhysicsWorld* physics = Current();
    return physics ? physics->RaycastNonAlloc(ray, hits, maxDistance, mask, triggers) : 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      TriggerQuery triggers) {
    PhysicsWorld* physics = Current();
    return physics && physics->Raycast(ray, hit, maxDistance, mask, triggers);
}

} // namespace Engine
