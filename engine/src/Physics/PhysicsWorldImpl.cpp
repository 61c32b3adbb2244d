// The Bullet world of a PhysicsWorld: building bodies from components, following
// transforms, stepping, writing poses back, trigger pairs, ray casts.
// The character controller's motion lives in CharacterMotion.cpp.

#include "PhysicsWorldImpl.h"

#include "BulletMath.h"
#include "ShapeFactory.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Transform.h>
#include <Engine/Core/TypeName.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Rigidbody.h>
#include <algorithm>
#include <exception>
#include <string>

namespace Engine::Detail {

namespace {

constexpr float kMaxRayLength = 1000.f;  // rays are cut to this many world units
constexpr float kScaleTolerance = 1e-5f; // scale changes below this keep the shapes

PhysicsBody* BodyOf(const btCollisionObject* object) {
    // The user pointer is set to the owning PhysicsBody when the Bullet object is built.
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// The nearest hits along a ray, kept sorted in the caller's buffer.
struct NearestHitsCallback final : btCollisionWorld::RayResultCallback {
    NearestHitsCallback(std::span<RaycastHit> buffer, std::uint32_t layers, bool hitTriggers,
                        const btVector3& from, const btVector3& to, float length)
        : hits(buffer), mask(layers), triggers(hitTriggers), rayFrom(from), rayTo(to), rayLength(length) {
        // Bullet's default cast against convex shapes is off by millimetres on curved sides.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A proxy's group is the single bit of its layer, so layer 10 passes when bit 10 of the
        // mask is set. The collision matrix plays no part in ray casts.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0)
            return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers || (object->getUserIndex() & PhysicsBody::FlagTrigger) == 0;
    }

    // Inserts each hit by distance into a buffer of fixed size. While there is room the closest
    // fraction stays 1, so farther hits are still reported; once full it drops to that of the
    // farthest kept hit, and Bullet can skip what lies beyond. With room for two, hits at 3 and 7
    // and a ray of length 10, a new hit at 5 replaces the 7 and the fraction becomes 0.5.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsBody* body = BodyOf(result.m_collisionObject);
        // For a compound, Bullet reports the child's index as the triangle index. Without shape
        // info there is no part to tell apart.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = body ? body->ColliderOfPart(part) : nullptr;
        if (!collider)
            return m_closestHitFraction;
        const float distance = result.m_hitFraction * rayLength;
        // Raycast turns away an empty buffer, so capacity is at least 1 and the last index is
        // valid.
        const int capacity = static_cast<int>(hits.size());
        if (count == capacity && distance >= hits[capacity - 1].distance)
            return m_closestHitFraction;
        int slot = count < capacity ? count : capacity - 1;
        while (slot > 0 && hits[slot - 1].distance > distance) {
            hits[slot] = hits[slot - 1];
            --slot;
        }
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        if (normal.length2() > 0.f)
            normal.normalize();
        hits[slot] = {collider, FromBullet(rayFrom.lerp(rayTo, result.m_hitFraction)), FromBullet(normal),
                      distance};
        if (count < capacity)
            ++count;
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = count == capacity ? hits[capacity - 1].distance / rayLength : 1.f;
        return m_closestHitFraction;
    }

    std::span<RaycastHit> hits;
    std::uint32_t mask;
    bool triggers;
    btVector3 rayFrom, rayTo;
    float rayLength;
    int count = 0;
};

} // namespace

// PhysicsBody -----------------------------------------------------------------

bool PhysicsBody::IsDynamic() const {
    // The user index is the record of whether the simulation moves a body, so SetKinematic has to
    // rewrite it at each change. The Bullet object must exist before this is called.
    return (object->getUserIndex() & FlagDynamic) != 0;
}

btRigidBody* PhysicsBody::Rigid() const {
    return kind == Kind::Rigid ? static_cast<btRigidBody*>(object.get()) : nullptr;
}

// A body that is not Rigid has one collider whatever the part. A Rigid body without shapes gives
// null, and one with a single direct shape, or a part index out of range, falls back to its first
// collider.
Collider* PhysicsBody::ColliderOfPart(int part) const {
    if (kind != Kind::Rigid)
        return collider;
    if (parts.empty())
        return nullptr;
    if (compound && part >= 0 && part < static_cast<int>(parts.size()))
        return parts[static_cast<std::size_t>(part)];
    return parts[0];
}

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Each side's mask must accept the other's group, so one refusal is enough to drop the pair.
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    // The flags of both objects are merged and judged together. Two static colliders give 0 and
    // are dropped; a plain trigger against a static collider gives 1 and is dropped as well, since
    // neither has a body. A character (2 + 8) against that trigger gives 11 and is kept. A
    // kinematic body against a static one gives 2, with nothing to simulate or push, and is
    // dropped.
    const int both = objectA->getUserIndex() | objectB->getUserIndex();
    const bool matters = (both & PhysicsBody::FlagTrigger) != 0
                             ? (both & PhysicsBody::FlagHasBody) != 0
                             : (both & (PhysicsBody::FlagDynamic | PhysicsBody::FlagCharacter)) != 0;
    if (!matters)
        return false;
    // Pairs within one object (a body and its own trigger) are never reported.
    const PhysicsBody* bodyA = BodyOf(objectA);
    const PhysicsBody* bodyB = BodyOf(objectB);
    return !bodyA || !bodyB || bodyA->gameObject != bodyB->gameObject;
}

// Set-up --------------------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl() {
    // All bits set: at the start each layer collides with all layers, itself included.
    _matrix.fill(~0u);
    _world.setGravity(btVector3(0.f, -9.81f, 0.f));
    _world.getPairCache()->setOverlapFilterCallback(&_filter);
    // Bodies that move have their bounds updated where they move; static ones keep theirs.
    _world.setForceUpdateAllAabbs(false);
    // These lists are emptied and refilled each step and keep their capacity, so up to 64 entries
    // need no allocation while stepping.
    _pairs.reserve(64);
    _newPairs.reserve(64);
    _triggerHits.reserve(64);
    _dispatcher.setNearCallback(&PhysicsWorldImpl::NearCallback);
    _events.reserve(64);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Every collider has left by now (objects go before extensions); this only
    // guards Bullet from objects it would otherwise touch after they are freed.
    for (auto& body : _bodies)
        RemoveFromWorld(*body);
    _bodies.clear();
}

Vector3 PhysicsWorldImpl::Gravity() const {
    return FromBullet(_world.getGravity());
}

void PhysicsWorldImpl::SetGravity(const Vector3& gravity) {
    // Waking comes before the change because Bullet hands a new world gravity to active bodies and
    // passes over sleeping ones, which would keep the old value.
    for (auto& body : _bodies)
        if (body->kind == PhysicsBody::Kind::Rigid && body->IsDynamic())
            body->object->activate(true);
    _world.setGravity(ToBullet(gravity));
}

void PhysicsWorldImpl::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        Log::Error("PhysicsWorld::SetLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Both rows are written so the matrix stays symmetric, which lets LayersCollide read just one.
    // Switching off 8 and 10 clears bit 10 in row 8 and bit 8 in row 10.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        _matrix[static_cast<std::size_t>(a)] |= bitB;
        _matrix[static_cast<std::size_t>(b)] |= bitA;
    } else {
        _matrix[static_cast<std::size_t>(a)] &= ~bitB;
        _matrix[static_cast<std::size_t>(b)] &= ~bitA;
    }
    // Proxies carry their filter: put the affected bodies in again.
    for (auto& body : _bodies) {
        if (body->layer == a || body->layer == b) {
            RemoveFromWorld(*body);
            AddToWorld(*body);
        }
    }
}

bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count)
        return false;
    return (_matrix[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

int PhysicsWorldImpl::ClampLayer(PhysicsBody* body, int layer) {
    if (layer >= 0 && layer < Layers::Count)
        return layer;
    // SyncTransforms asks for each body's layer on every pass, so without this flag one bad layer
    // would flood the log.
    if (!_warnedLayer) {
        _warnedLayer = true;
        Log::Warning("Physics: layer " + std::to_string(layer) + " of \"" +
                         (body ? body->gameObject->Name() : std::string()) +
                         "\" is outside 0..31; it counts as layer 0",
                     body ? body->gameObject : nullptr);
    }
    return 0;
}

// Building ------------------------------------------------------------------------

void PhysicsWorldImpl::QueueRebuild(GameObject& object) {
    // An object waits in the queue once, however many of its colliders change, so several setter
    // calls before the next Flush cost one rebuild.
    for (const auto& pending : _pending)
        if (pending.Get() == &object)
            return;
    _pending.emplace_back(&object);
}

void PhysicsWorldImpl::Flush() {
    // The size is read again on each turn and entries are reached by index, so an object queued
    // during a rebuild is still handled in this pass.
    for (std::size_t i = 0; i < _pending.size(); ++i)
        if (GameObject* object = _pending[i].Get())
            Rebuild(*object);
    _pending.clear();
}

// Takes down all bodies of the object, then builds new ones from its live components. The
// components are walked in full before anything is built, because a collider's role depends on a
// Rigidbody that may come after it in the list. If several are live, the first one is used.
void PhysicsWorldImpl::Rebuild(GameObject& object) {
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    for (const auto& component : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            // RemoveBody clears _body on each collider of a compound, so a body shared by three
            // colliders is removed once.
            if (collider->_body)
                RemoveBody(*collider->_body);
            colliders.push_back(collider);
        } else if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
            if (body->_body)
                RemoveBody(*body->_body);
            if (body->_live && !rigidbody)
                rigidbody = body;
        }
    }
    // An object about to be destroyed loses its bodies above and gets no new ones.
    if (object.IsDestroyQueued())
        return;
    // The Rigidbody goes first and claims the solid colliders by setting their _body. Triggers and
    // character controllers are left for the loop, which gives each a body of its own.
    if (rigidbody)
        BuildRigid(*rigidbody, colliders);
    for (Collider* collider : colliders)
        if (collider->_live && !collider->_body)
            BuildSingle(*collider, rigidbody != nullptr);
}

// Bodies are held through unique_ptr, so the reference returned here, and the pointers kept in
// Bullet objects and components, stay valid while the vector grows. `index` must match the
// position in the list, as RemoveBody relies on it. The caller still has to supply the shape and
// the Bullet object.
PhysicsBody& PhysicsWorldImpl::NewBody(PhysicsBody::Kind kind, GameObject& object) {
    auto made = std::make_unique<PhysicsBody>();
    made->kind = kind;
    made->gameObject = &object;
    made->transform = &object.GetTransform();
    made->index = _bodies.size();
    made->scale = made->transform->LossyScale();
    PhysicsBody& body = *made;
    _bodies.push_back(std::move(made));
    return body;
}

bool PhysicsWorldImpl::BuildSingle(Collider& collider, bool hasRigidbody) {
    GameObject& object = collider.GetGameObject();
    auto* character = dynamic_cast<CharacterController*>(&collider);
    // The character test comes first: a controller is also a Collider, and one marked as a trigger
    // still becomes a Character body.
    const PhysicsBody::Kind kind = character              ? PhysicsBody::Kind::Character
                                   : collider.IsTrigger() ? PhysicsBody::Kind::Trigger
                                                          : PhysicsBody::Kind::Static;
    const Vector3 scale = object.GetTransform().LossyScale();
    std::string error;
    // The character's sizes are world units; other shapes scale with their object.
    const ColliderShape description = collider.Shape();
    // The shape is made before NewBody, so a failure leaves no half-built entry in the body list.
    auto shape = MakeShape(description, character ? Vector3(1.f) : scale, error);
    if (!shape) {
        Log::Error(TypeNameOf(collider) + " on \"" + object.Name() +
                       "\" stays out of the physics world: " + error,
                   &object);
        return false;
    }
    PhysicsBody& body = NewBody(kind, object);
    body.collider = &collider;
    // A centre of (0, 1, 0) on an object scaled by 2 becomes (0, 2, 0), and PlaceFromTransform
    // rotates it with the object. A character's centre is neither scaled nor rotated.
    body.offset = character ? collider.Center() : collider.Center() * scale;
    body.halfHeight = description.height * 0.5f;
    shape->setUserPointer(&collider);

    auto made = std::make_unique<btCollisionObject>();
    made->setCollisionShape(shape.get());
    int flags = 0;
    int collisionFlags = btCollisionObject::CF_STATIC_OBJECT;
    if (kind == PhysicsBody::Kind::Trigger) {
        flags = PhysicsBody::FlagTrigger | (hasRigidbody ? PhysicsBody::FlagHasBody : 0);
        collisionFlags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (hasRigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    } else if (kind == PhysicsBody::Kind::Character) {
        flags = PhysicsBody::FlagHasBody | PhysicsBody::FlagCharacter;
        collisionFlags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    made->setCollisionFlags(collisionFlags);
    made->setUserPointer(&body);
    made->setUserIndex(flags);
    made->setFriction(collider.Friction());
    made->setRestitution(collider.Bounciness());
    // By default Bullet skips a pair when both objects are inactive. Keeping triggers and
    // characters awake lets their overlaps be found even when nothing else moves.
    if (kind != PhysicsBody::Kind::Static)
        made->setActivationState(DISABLE_DEACTIVATION);
    body.shape = std::move(shape);
    body.object = std::move(made);
    collider._body = &body;
    collider._childIndex = -1;
    // The pose is set before the body enters the world, so its first bounds are already in the
    // right place.
    PlaceFromTransform(body);
    AddToWorld(body);
    return true;
}

// Joins the live solid colliders of the object into one Bullet body. A collider whose shape cannot
// be made is logged and left out while the rest are still used. Even with no shape at all the body
// is created and can move.
bool PhysicsWorldImpl::BuildRigid(Rigidbody& rigidbody, const std::vector<Collider*>& colliders) {
    GameObject& object = rigidbody.GetGameObject();
    PhysicsBody& body = NewBody(PhysicsBody::Kind::Rigid, object);
    body.rigidbody = &rigidbody;
    const Vector3 scale = body.scale;

    std::vector<Collider*> solids;
    for (Collider* c : colliders)
        if (c->_live && !c->IsTrigger() && !dynamic_cast<CharacterController*>(c))
            solids.push_back(c);
    std::vector<std::pair<Collider*, std::unique_ptr<btCollisionShape>>> shapes;
    for (Collider* c : solids) {
        std::string error;
        auto shape = MakeShape(c->Shape(), scale, error);
        if (!shape) {
            Log::Error(TypeNameOf(*c) + " on \"" + object.Name() +
                           "\" stays out of the physics world: " + error,
                       &object);
            continue;
        }
        shape->setUserPointer(c);
        shapes.emplace_back(c, std::move(shape));
    }
    if (shapes.empty()) {
        body.shape = std::make_unique<btEmptyShape>();
    } else if (shapes.size() == 1 && shapes[0].first->Center() == Vector3(0.f)) {
        // A single shape at the object's origin is used directly. With any other centre it goes
        // into a compound even when alone, because the body's own origin has to stay at the
        // transform.
        body.shape = std::move(shapes[0].second);
        body.parts.push_back(shapes[0].first);
    } else {
        // No bounding tree in the compound: its queries would allocate, and bodies have few parts.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
        for (auto& [c, shape] : shapes) {
            // The child index, the place in `parts` and the order of addChildShape must agree:
            // ColliderOfPart uses the index Bullet reports to look up the collider.
            c->_childIndex = static_cast<int>(body.parts.size());
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(c->Center() * scale)),
                                    shape.get());
            body.parts.push_back(c);
            // A Bullet compound does not own its children, so the body keeps them alive here.
            body.partShapes.push_back(std::move(shape));
        }
        body.shape = std::move(compound);
        body.compound = true;
    }
    for (Collider* c : body.parts)
        c->_body = &body;

    const bool kinematic = rigidbody.IsKinematic();
    const float mass = rigidbody.Mass();
    btVector3 inertia(0.f, 0.f, 0.f);
    if (!kinematic) {
        // The entries may have been moved from, but they still count, so this tells whether any
        // shape was made. With none, a mass of 2 gives an inertia of 0.2 on each axis.
        if (shapes.empty())
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass; // a half-unit ball's, for a body with no shape
        else
            body.shape->calculateLocalInertia(mass, inertia);
    }
    // Mass 0 makes a body immovable for the solver. There is no motion state, so
    // WriteBackDynamicPoses copies poses to the transforms instead.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.f : mass, nullptr, body.shape.get(), inertia);
    // Bullet keeps one friction and one restitution per body, so the first collider speaks for the
    // whole compound.
    info.m_friction = body.parts.empty() ? 0.5f : body.parts[0]->Friction();
    info.m_restitution = body.parts.empty() ? 0.f : body.parts[0]->Bounciness();
    info.m_linearDamping = rigidbody.Drag();
    info.m_angularDamping = rigidbody.AngularDrag();
    auto made = std::make_unique<btRigidBody>(info);
    if (kinematic) {
        made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        made->setActivationState(DISABLE_DEACTIVATION);
    }
    // This has to be set before AddToWorld, because adding a rigid body hands it the world's
    // gravity unless the flag is there.
    if (!rigidbody.UseGravity())
        made->setFlags(made->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    made->setUserPointer(&body);
    made->setUserIndex(PhysicsBody::FlagHasBody | (kinematic ? 0 : PhysicsBody::FlagDynamic));
    body.object = std::move(made);
    rigidbody._body = &body;
    PlaceFromTransform(body);
    btRigidBody* rigid = body.Rigid();
    // Bullet derives a kinematic body's velocity from the way between this pose and its world
    // pose. Left at the origin, a new body would seem to have raced to its place in one step.
    // PlaceFromTransform takes care of dynamic bodies only.
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    if (!kinematic) {
        // RemoveBody saved these from the previous Bullet body, so a falling object keeps its
        // speed through a rebuild.
        rigid->setLinearVelocity(ToBullet(rigidbody._velocity));
        rigid->setAngularVelocity(ToBullet(rigidbody._angularVelocity));
    }
    AddToWorld(body);
    if (!rigidbody.UseGravity())
        rigid->setGravity(btVector3(0.f, 0.f, 0.f));
    return true;
}

void PhysicsWorldImpl::UpdateFilter(PhysicsBody& body) {
    body.layer = ClampLayer(&body, body.gameObject->Layer());
    // Layer 10 gives the group 1024. Layer 31 turns negative as an int, which does no harm because
    // the filters test bits only.
    body.group = static_cast<int>(1u << body.layer);
    body.mask = static_cast<int>(_matrix[static_cast<std::size_t>(body.layer)]);
}

void PhysicsWorldImpl::AddToWorld(PhysicsBody& body) {
    // Bullet copies group and mask into the proxy on adding, so they are worked out afresh here.
    // Taking a body out and adding it again is how a new layer or matrix row takes effect.
    UpdateFilter(body);
    if (btRigidBody* rigid = body.Rigid())
        _world.addRigidBody(rigid, body.group, body.mask);
    else
        _world.addCollisionObject(body.object.get(), body.group, body.mask);
    // Resting on a static collider costs nothing while the body on it sleeps.
    if (body.kind == PhysicsBody::Kind::Static)
        body.object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorldImpl::RemoveFromWorld(PhysicsBody& body) {
    if (btRigidBody* rigid = body.Rigid())
        _world.removeRigidBody(rigid);
    else
        _world.removeCollisionObject(body.object.get());
}

// Takes a body out of the world, clears each component pointer to it and frees it. A dynamic
// body's velocities are first copied to its Rigidbody, where BuildRigid picks them up again.
void PhysicsWorldImpl::RemoveBody(PhysicsBody& body) {
    if (body.rigidbody && body.IsDynamic()) {
        const btRigidBody* rigid = body.Rigid();
        body.rigidbody->_velocity = FromBullet(rigid->getLinearVelocity());
        body.rigidbody->_angularVelocity = FromBullet(rigid->getAngularVelocity());
    }
    RemoveFromWorld(body);
    if (body.collider)
        body.collider->_body = nullptr;
    for (Collider* c : body.parts) {
        c->_body = nullptr;
        c->_childIndex = -1;
    }
    if (body.rigidbody)
        body.rigidbody->_body = nullptr;
    const std::size_t index = body.index;
    // The last body fills the gap, so removal does not shift the others. With five bodies,
    // removing index 1 moves the body at 4 to 1 and updates its index. This changes the list's
    // order, so it must not happen while the list is being walked.
    std::swap(_bodies[index], _bodies.back());
    _bodies[index]->index = index;
    _bodies.pop_back(); // `body` is gone from here on
}

void PhysicsWorldImpl::OnColliderDisabled(Collider& collider) {
    if (!collider._body)
        return;
    PhysicsBody& body = *collider._body;
    // The kind and the object are read first, because RemoveBody frees the body they come from.
    const bool part = body.kind == PhysicsBody::Kind::Rigid;
    GameObject& object = *body.gameObject;
    RemoveBody(body);
    if (part)
        QueueRebuild(object); // the body goes on with its other colliders
}

void PhysicsWorldImpl::OnRigidbodyDisabled(Rigidbody& rigidbody) {
    // This removes the Rigidbody's own body. Triggers of the object keep theirs until the queued
    // rebuild, which makes them again without the body flag.
    if (rigidbody._body)
        RemoveBody(*rigidbody._body);
    QueueRebuild(rigidbody.GetGameObject()); // its colliders become static ones
}

void PhysicsWorldImpl::ApplyRigidbodyProperties(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody._body;
    // With no body there is nothing to update; the next build reads the same properties from the
    // component.
    if (!body)
        return;
    btRigidBody* rigid = body->Rigid();
    rigid->setDamping(rigidbody.Drag(), rigidbody.AngularDrag());
    if (rigidbody.UseGravity()) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Changing the flag does not alter the gravity the body already has, so it is set by hand
        // in both branches.
        rigid->setGravity(_world.getGravity());
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0.f, 0.f, 0.f));
    }
    if (body->IsDynamic()) {
        btVector3 inertia(0.1f, 0.1f, 0.1f);
        if (!body->parts.empty())
            body->shape->calculateLocalInertia(rigidbody.Mass(), inertia);
        else
            inertia *= rigidbody.Mass();
        rigid->setMassProps(rigidbody.Mass(), inertia);
        // setMassProps takes the inertia in the body's own axes; this call turns it into world
        // axes for the current rotation.
        rigid->updateInertiaTensor();
        rigid->activate(true);
    }
}

// Switches a body between simulated and kinematic in place, without new shapes. It does nothing
// when the body is in the wanted state already. Linear and angular velocity are cleared, so the
// body starts at rest either way.
void PhysicsWorldImpl::SetKinematic(PhysicsBody& body, bool kinematic) {
    btRigidBody* rigid = body.Rigid();
    if (!rigid || body.IsDynamic() == !kinematic)
        return;
    // The body is taken out before its mass and flags change and added again after, because Bullet
    // sorts bodies into its lists and assigns gravity on adding.
    RemoveFromWorld(body);
    // Take up the transform's pose first: it may have been moved since the last step.
    PlaceFromTransform(body);
    rigid->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    rigid->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    rigid->clearForces();
    if (kinematic) {
        // Zero mass takes the body away from the solver; from now on its transform moves it.
        rigid->setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->forceActivationState(DISABLE_DEACTIVATION);
        rigid->setUserIndex(PhysicsBody::FlagHasBody);
    } else {
        const float mass = body.rigidbody->Mass();
        btVector3 inertia(0.1f, 0.1f, 0.1f);
        if (!body.parts.empty())
            body.shape->calculateLocalInertia(mass, inertia);
        else
            inertia *= mass;
        rigid->setCollisionFlags(rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setMassProps(mass, inertia);
        rigid->updateInertiaTensor();
        // The state is forced because the plain setter ignores requests while deactivation is
        // disabled, as it is for kinematic bodies.
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0.f);
        rigid->setUserIndex(PhysicsBody::FlagHasBody | PhysicsBody::FlagDynamic);
    }
    // Without this a body that turns kinematic could be given a velocity from an outdated pose.
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    AddToWorld(body);
    if (!body.rigidbody->UseGravity())
        rigid->setGravity(btVector3(0.f, 0.f, 0.f));
}

// Following transforms -------------------------------------------------------------

void PhysicsWorldImpl::PlaceFromTransform(PhysicsBody& body) {
    const Transform& t = *body.transform;
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    btTransform pose;
    switch (body.kind) {
    case PhysicsBody::Kind::Character:
        // A character stands upright whatever the object's rotation, and its offset is along the
        // world axes.
        pose = btTransform(btQuaternion::getIdentity(), ToBullet(position + body.offset));
        break;
    case PhysicsBody::Kind::Rigid:
        // No offset is applied here: the colliders' centres are already part of the compound.
        pose = ToBullet(position, rotation);
        break;
    default:
        // The offset turns with the object: (1, 0, 0) on an object rotated 90 degrees about y ends
        // up at (0, 0, -1) from its position.
        pose = ToBullet(position + rotation * body.offset, rotation);
        break;
    }
    body.object->setWorldTransform(pose);
    if (btRigidBody* rigid = body.Rigid(); rigid && body.IsDynamic()) {
        // A teleport: no sweep from the old pose, the velocity stays.
        rigid->setInterpolationWorldTransform(pose);
        rigid->activate(true);
    }
    // Marks the pose as taken over, so SyncTransforms passes the body by until its transform
    // changes again.
    body.version = t.Version();
    // Static bodies do not have their bounds refreshed by a step, so a moved one would still be
    // found at its old place. A body not yet in the world has no handle and gets its bounds on
    // adding.
    if (body.object->getBroadphaseHandle())
        _world.updateSingleAabb(body.object.get());
}

// Brings the Bullet world level with the components: queued rebuilds first, then layers, scales
// and poses. Steps, ray casts and character moves begin with it, so each sees changes made since
// the last one.
void PhysicsWorldImpl::SyncTransforms() {
    Flush();
    bool rebuild = false;
    for (auto& entry : _bodies) {
        PhysicsBody& body = *entry;
        // The clamped layer is compared, since a raw layer of 40 would differ from the stored 0
        // each time and have the body added again on every pass.
        if (ClampLayer(&body, body.gameObject->Layer()) != body.layer) {
            RemoveFromWorld(body);
            AddToWorld(body);
        }
        if (body.transform->Version() == body.version)
            continue;
        const Vector3 scale = body.transform->LossyScale();
        // Scale is built into the shapes, so a change needs new ones, whereas a moved or turned
        // object only needs a new pose.
        if (glm::any(glm::greaterThan(glm::abs(scale - body.scale), Vector3(kScaleTolerance)))) {
            body.version = body.transform->Version();
            // The rebuild is put off until after the loop, because it removes and adds entries in
            // the list being walked.
            QueueRebuild(*body.gameObject);
            rebuild = true;
            continue;
        }
        PlaceFromTransform(body);
    }
    if (rebuild)
        Flush();
}

void PhysicsWorldImpl::WriteBackDynamicPoses() {
    for (auto& entry : _bodies) {
        PhysicsBody& body = *entry;
        // A sleeping body has not moved, so its transform is left alone and keeps its version.
        if (body.kind != PhysicsBody::Kind::Rigid || !body.IsDynamic() || !body.object->isActive())
            continue;
        const btTransform& pose = body.object->getWorldTransform();
        body.transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Writing the pose changes the transform's version. Recording the new one keeps the next
        // SyncTransforms from taking this write for a teleport.
        body.version = body.transform->Version();
    }
}

// Stepping and triggers ------------------------------------------------------------

bool PhysicsWorldImpl::PairKey::operator<(const PairKey& o) const {
    // Pairs are ordered by the first id, then by the second. DispatchTriggerEvents walks two lists
    // at once and needs both in this order.
    if (a.Id() != o.a.Id())
        return IdLess(a.Id(), o.a.Id());
    return IdLess(b.Id(), o.b.Id());
}

bool PhysicsWorldImpl::PairKey::operator==(const PairKey& o) const {
    return a.Id() == o.a.Id() && b.Id() == o.b.Id();
}

// Runs one step in a fixed order. Transforms go in first and simulated poses come out after, so
// contacts are read against up-to-date versions. Trigger handlers run last, when the results of
// the step are complete, because they can call back into the engine.
void PhysicsWorldImpl::Step(float deltaTime) {
    SyncTransforms();
    _triggerHits.clear();
    // Zero substeps makes Bullet simulate the whole deltaTime as a single step instead of dividing
    // it into fixed ones.
    _world.stepSimulation(deltaTime, 0);
    WriteBackDynamicPoses();
    CollectPairsAndPushes();
    DispatchTriggerEvents();
}

void PhysicsWorldImpl::CollectPairsAndPushes() {
    constexpr float kPushTolerance = 1e-3f; // overlaps shallower than this are left alone, world units
    for (auto& body : _bodies) {
        if (body->kind == PhysicsBody::Kind::Character) {
            body->pushCount = 0;
            // Notes the pose the overlaps belong to. MoveCharacter uses the pushes only while the
            // transform still has this version.
            body->pushVersion = body->version;
        }
    }
    _newPairs.assign(_triggerHits.begin(), _triggerHits.end());
    const int manifolds = _dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
        const int contacts = manifold->getNumContacts();
        if (contacts == 0)
            continue;
        PhysicsBody* b0 = BodyOf(manifold->getBody0());
        PhysicsBody* b1 = BodyOf(manifold->getBody1());
        if (!b0 || !b1 || b0->gameObject == b1->gameObject)
            continue;
        if (b0->IsTrigger() || b1->IsTrigger()) {
            for (int k = 0; k < contacts; ++k) {
                const btManifoldPoint& point = manifold->getContactPoint(k);
                // Bullet keeps contact points for shapes that are merely close; a negative
                // distance means they really overlap.
                if (point.getDistance() >= 0.f)
                    continue;
                Collider* c0 = b0->ColliderOfPart(point.m_index0);
                Collider* c1 = b1->ColliderOfPart(point.m_index1);
                if (c0 && c1) {
                    // The smaller id goes first, so colliders 7 and 3 give the pair (3, 7)
                    // whichever way round Bullet lists them.
                    if (IdLess(c1->Id(), c0->Id()))
                        std::swap(c0, c1);
                    _newPairs.push_back({Ref<Collider>(c0), Ref<Collider>(c1)});
                }
                // Without a compound each contact names the same two colliders, so one is enough.
                // In a compound the points can belong to different children.
                if (!b0->compound && !b1->compound)
                    break;
            }
            continue;
        }
        const bool first = b0->kind == PhysicsBody::Kind::Character;
        if (!first && b1->kind != PhysicsBody::Kind::Character)
            continue;
        PhysicsBody& character = first ? *b0 : *b1;
        const PhysicsBody& other = first ? *b1 : *b0;
        // Dynamic bodies are pushed by the character, not the other way round.
        if ((other.kind == PhysicsBody::Kind::Rigid && other.IsDynamic()) ||
            other.transform->IsChildOf(*character.transform))
            continue;
        for (int k = 0; k < contacts && character.pushCount < static_cast<int>(character.pushes.size());
             ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            // An overlap of 0.0005 is ignored, while one of 0.05 has distance -0.05 and is stored
            // as depth 0.05.
            if (point.getDistance() >= -kPushTolerance)
                continue;
            // The normal points from body 1 towards body 0.
            const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (first ? 1.f : -1.f);
            character.pushes[static_cast<std::size_t>(character.pushCount++)] = {normal,
                                                                                 -point.getDistance()};
        }
    }
    // The same pair can be found more than once, through several contacts or in _triggerHits too.
    // Sorting puts the copies side by side, as std::unique needs, and a collider then gets one
    // event per pair.
    std::sort(_newPairs.begin(), _newPairs.end());
    _newPairs.erase(std::unique(_newPairs.begin(), _newPairs.end()), _newPairs.end());
}

// Compares the sorted pairs of the last step with those of this one: a pair only in the old list
// gives an exit, one only in the new list an enter, and one in both gives nothing. With old pairs
// (1, 2) and (1, 4) and new pairs (1, 4) and (3, 5), the events are an exit for (1, 2), then an
// enter for (3, 5).
void PhysicsWorldImpl::DispatchTriggerEvents() {
    _events.clear();
    // Exits first: leaving one volume for the next reads as leave, then enter.
    std::size_t i = 0, j = 0;
    while (i < _pairs.size()) {
        if (j == _newPairs.size() || _pairs[i] < _newPairs[j]) {
            _events.push_back({_pairs[i].a, _pairs[i].b, false});
            ++i;
        } else if (_newPairs[j] < _pairs[i]) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    while (j < _newPairs.size()) {
        if (i == _pairs.size() || _newPairs[j] < _pairs[i]) {
            _events.push_back({_newPairs[j].a, _newPairs[j].b, true});
            ++j;
        } else if (_pairs[i] < _newPairs[j]) {
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
    // The new pairs become the base for the next step before any handler runs, and the old list's
    // memory is used again.
    std::swap(_pairs, _newPairs);
    for (std::size_t e = 0; e < _events.size(); ++e) {
        // The event is copied, so no reference into _events is held while handlers run.
        const TriggerEvent event = _events[e];
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        if (!a || !b)
            continue; // a destroyed collider: nothing to hand over
        // Both objects are told, each being given the other's collider.
        Deliver(a->GetGameObject(), *b, event.enter);
        Deliver(b->GetGameObject(), *a, event.enter);
    }
}

void PhysicsWorldImpl::Deliver(GameObject& receiver, Collider& other, bool enter) {
    // This also covers an object whose destruction was queued by the other side's handler for the
    // same event.
    if (receiver.IsDestroyQueued())
        return;
    const auto& components = receiver.Components();
    // Walks by index and reads the size again each turn, since a handler may add components to its
    // own object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Each component has its own try block, so one that throws is logged and the others still
        // get the event.
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Log::Error("Exception in " + TypeNameOf(*c) + (enter ? ".OnTriggerEnter: " : ".OnTriggerExit: ") +
                           e.what(),
                       &receiver);
        } catch (...) {
            Log::Error("Unknown exception in " + TypeNameOf(*c) +
                           (enter ? ".OnTriggerEnter" : ".OnTriggerExit"),
                       &receiver);
        }
    }
}

// Queries -------------------------------------------------------------------------

int PhysicsWorldImpl::Raycast(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, LayerMask mask,
                              TriggerQuery triggers) {
    // Written as a negated test so that a NaN distance is turned away along with zero and negative
    // ones.
    if (hits.empty() || !(maxDistance > 0.f))
        return 0;
    // With unit length, distances come out in world units: a direction of (0, 0, 5) and a maximum
    // of 10 reaches 10 units, not 50. A direction that stays zero cannot be cast.
    const Vector3 direction = Math::Normalized(ray.direction);
    if (glm::length2(direction) == 0.f)
        return 0;
    // The ray must meet colliders where their transforms are now, not where the last step left
    // them.
    SyncTransforms();
    // An infinite maximum is allowed and becomes the cap, which keeps the end point finite.
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * length);
    NearestHitsCallback callback(hits, mask.bits, triggers == TriggerQuery::Collide, from, to, length);
    _world.rayTest(from, to, callback);
    return callback.count;
}

} // namespace Engine::Detail
