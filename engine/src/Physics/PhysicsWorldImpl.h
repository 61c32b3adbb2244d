#pragma once
// The Bullet side of a PhysicsWorld. Private to the physics module.
//
//   building    colliders and rigid bodies ask for their object to be rebuilt
//               (QueueRebuild); Flush builds the Bullet objects before the next
//               step or query; removal is immediate (RemoveBody)
//   following   SyncTransforms moves bodies whose transform changed
//   stepping    Step: sync, simulate, write dynamic poses back, trigger pairs
//   queries     ray casts, the character controller's sweeps (CharacterMotion.cpp)

#include "PhysicsBody.h"

#include <Engine/Physics/CharacterController.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <array>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace Engine::Detail {

// Lets a pair of objects into the broadphase only when their layers collide and
// the pair can matter: something dynamic, a character, or a trigger with a body,
// and not two Bullet objects of one GameObject.
struct LayerPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class PhysicsWorldImpl;

// The order of trigger pairs: by object index, then generation.
inline bool IdLess(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

// Hands the pairs that hold a trigger to the world, which only needs to know
// whether they overlap (TriggerOverlaps.cpp); the rest go through Bullet.
struct TriggerAwareDispatcher final : btCollisionDispatcher {
    TriggerAwareDispatcher(btCollisionConfiguration* configuration, PhysicsWorldImpl& owner);
    PhysicsWorldImpl& owner;
};

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    void QueueRebuild(GameObject& object);
    void Flush();
    void SyncTransforms();
    void Step(float deltaTime);
    // Takes a body out of the world at once (its components stay).
    void RemoveBody(PhysicsBody& body);

    // Component hooks.
    void OnColliderDisabled(Collider& collider);
    void OnRigidbodyDisabled(Rigidbody& rigidbody);
    void ApplyRigidbodyProperties(Rigidbody& rigidbody);
    void SetKinematic(PhysicsBody& body, bool kinematic);

    CollisionFlags MoveCharacter(CharacterController& controller, const Vector3& motion);
    int Raycast(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, LayerMask mask,
                TriggerQuery triggers);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    std::size_t BodyCount() const { return _bodies.size(); }

    btDiscreteDynamicsWorld& BulletWorld() { return _world; }

private:
    struct PairKey {
        Ref<Collider> a, b; // a's id sorts before b's
        bool operator<(const PairKey& o) const;
        bool operator==(const PairKey& o) const;
    };
    struct TriggerEvent {
        Ref<Collider> a, b;
        bool enter;
    };

    void Rebuild(GameObject& object);
    PhysicsBody& NewBody(PhysicsBody::Kind kind, GameObject& object);
    bool BuildRigid(Rigidbody& rigidbody, const std::vector<Collider*>& colliders);
    bool BuildSingle(Collider& collider, bool hasRigidbody);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void UpdateFilter(PhysicsBody& body);
    // Puts the Bullet object at its transform's pose.
    void PlaceFromTransform(PhysicsBody& body);
    void WriteBackDynamicPoses();
    void CollectPairsAndPushes();
    // During the step: records the overlapping parts of a pair that holds a
    // trigger. False when a shape is not convex (Bullet's own test is used then).
    bool OverlapTriggerPair(const btCollisionObject& o0, const btCollisionObject& o1);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void DispatchTriggerEvents();
    static void Deliver(GameObject& receiver, Collider& other, bool enter);
    int ClampLayer(PhysicsBody* body, int layer);
    // Bullet's pools of contact manifolds and collision algorithms, made up front:
    // its default of 4,096 each holds some 3.5 MiB for rooms that touch a few
    // hundred pairs at most. Past the pool Bullet allocates from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    btDefaultCollisionConfiguration _configuration{PoolSizes()};
    TriggerAwareDispatcher _dispatcher{&_configuration, *this};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    LayerPairFilter _filter;

    std::vector<std::unique_ptr<PhysicsBody>> _bodies;
    std::vector<Ref<GameObject>> _pending;
    std::array<std::uint32_t, 32> _matrix{};
    std::vector<PairKey> _pairs;       // trigger pairs overlapping after the last step, sorted
    std::vector<PairKey> _newPairs;    // scratch: this step's pairs
    std::vector<PairKey> _triggerHits; // scratch: trigger pairs found overlapping during the step
    std::vector<TriggerEvent> _events;
    bool _warnedLayer = false;
};

} // namespace Engine::Detail
