// One physics frame of a room-sized world: 40 static boxes, one character
// controller moving every frame, 8 triggers, 30 rigid bodies kept falling (one is
// dropped again every third frame), and the camera's 2-hit wall ray cast. As the
// game builds its items, 8 item volumes stand along the fence, each a trigger
// sphere with a kinematic body on a child of the room with a solid box below it,
// and the character carries a steal trigger (a kinematic sphere on a child);
// the layer matrix lets the two kinds of volume meet only each other. The
// same world is also built on Bullet directly, with hand-written collide-and-slide,
// trigger and ray code doing the same queries: the bare loop the engine is
// measured against, in the same run.
//
// Rerun (release build):
//   cmake --preset release && cmake --build build/release -j8 --target bench_physics_step &&
//   build/release/bench/bench_physics_step --benchmark_counters_tabular=true
//
// Reported per benchmark: median_us (median microseconds per frame), and heap
// allocations per frame of the controller's Move (move_allocs), of the step with
// its trigger dispatch (step_allocs) and of the ray cast (ray_allocs).
// BM_EngineVsBare interleaves the two frame by frame and reports ratio =
// engine median / bare median.

#include "AllocationCounter.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Physics.h>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.f / 30.f;
// Ten seconds of game time: 100 drops, so each of the 30 bodies has been dropped at least three
// times before anything is measured.
constexpr int kWarmUpFrames = 300;
constexpr int kBodies = 30;
constexpr int kTriggers = 8;
constexpr int kItems = 8;
constexpr float kItemRadius = 0.6f; // an item's trigger sphere
constexpr float kItemSolid = 0.4f;  // the item's own box, edge length
constexpr float kStealRadius = 0.3f;
// At 30 steps a second this asks for 0.1 units per frame.
constexpr float kSpeed = 3.f; // character, units per second

// The room, shared by both versions: a floor, four walls, a fence of 24 boxes
// round the character's path (it presses outwards, so it slides along the fence
// every frame) and 11 free-standing boxes in the middle.
struct Box {
    // `size` holds full edge lengths; Bullet's box shape takes half of them.
    Vector3 center, size;
    float yaw = 0.f; // radians about +Y
};

constexpr float kFenceRadius = 7.2f;
constexpr float kPathRadius = 6.6f; // where the character's centre runs, against the fence

// The order is part of the contract: EngineRoom gives the first five boxes the wall layer, and
// BareRoom takes the first four whose centre is above the ground as its walls. New boxes belong at
// the end.
std::vector<Box> StaticBoxes() {
    std::vector<Box> boxes;
    boxes.push_back({{0, -0.5f, 0}, {20, 1, 20}});   // floor
    boxes.push_back({{10, 1.5f, 0}, {0.4f, 3, 20}}); // four walls
    boxes.push_back({{-10, 1.5f, 0}, {0.4f, 3, 20}});
    boxes.push_back({{0, 1.5f, 10}, {20, 3, 0.4f}});
    boxes.push_back({{0, 1.5f, -10}, {20, 3, 0.4f}});
    for (int k = 0; k < 24; ++k) {
        // One box every 15 degrees. At radius 7.2 that needs a length of about 2 * 7.2 * tan(7.5°)
        // = 1.90, so boxes 1.95 long overlap slightly and leave no gap. The yaw of -a turns the
        // thin x side to face the centre.
        const float a = float(k) * 2.f * Engine::Math::Pi / 24.f;
        boxes.push_back(
            {{kFenceRadius * std::cos(a), 1.f, kFenceRadius * std::sin(a)}, {0.3f, 2.f, 1.95f}, -a});
    }
    for (int k = 0; k < 11; ++k) {
        const float a = float(k) * 2.f * Engine::Math::Pi / 11.f;
        boxes.push_back({{3.f * std::cos(a), 0.4f, 3.f * std::sin(a)}, {0.8f, 0.8f, 0.8f}, a});
    }
    return boxes;
}

Vector3 TriggerCenter(int k) {
    const float a = float(k) * Engine::Math::Pi / 4.f + 0.3f;
    return {kPathRadius * std::cos(a), 1.f, kPathRadius * std::sin(a)};
}

// Along the fence, where the character's steal trigger passes through them.
Vector3 ItemCenter(int k) {
    // The offset of 0.7 against the triggers' 0.3 sets the items 0.4 radians further round. They
    // lie 0.3 outside the path, well within the 0.9 at which the item and steal spheres touch.
    const float a = float(k) * Engine::Math::Pi / 4.f + 0.7f;
    return {(kPathRadius + 0.3f) * std::cos(a), 0.8f, (kPathRadius + 0.3f) * std::sin(a)};
}

Vector3 BodySpawn(int k) {
    // A grid of six columns and five rows, 0.8 apart, so the 0.4 boxes do not overlap when
    // spawned. Body 29 has column 5, height step 2 and row 4, which gives (2, 6, 1.2).
    return {-2.f + float(k % 6) * 0.8f, 4.f + float(k % 3), -2.f + float(k / 6) * 0.8f};
}

// Round the path, pressing out against the fence.
Vector3 CharacterMotion(const Vector3& position) {
    // Aims 0.2 radians ahead at a radius of 8.2, beyond the fence. From (6.6, 0) the direction is
    // about (1.44, 1.63), so nearly half the push goes into the fence and the rest carries the
    // character round.
    const float angle = std::atan2(position.z, position.x) + 0.2f;
    const Vector3 target{(kFenceRadius + 1.f) * std::cos(angle), position.y,
                         (kFenceRadius + 1.f) * std::sin(angle)};
    const Vector3 d = target - position;
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    // Scaled to one frame's distance whatever the distance to the target; the height is left out.
    // Standing on the target gives no motion instead of a division by zero.
    return len > 1e-5f ? Vector3(d.x, 0.f, d.z) * (kSpeed * kStep / len) : Vector3(0.f);
}

// Reorders `v`, so the times are no longer in frame order afterwards. With an even count it takes
// the upper of the two middle values: {4, 1, 3, 2} gives 3.
double Median(std::vector<double>& v) {
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The engine version -------------------------------------------------------------

struct EngineRoom {
    // Holds the objects that the raw pointers below refer to, so those pointers are valid only as
    // long as this world.
    Engine::World world;
    Engine::PhysicsWorld* physics = nullptr;
    Engine::CharacterController* character = nullptr;
    std::vector<Engine::Rigidbody*> bodies;
    std::array<Engine::RaycastHit, 2> hits{};
    Engine::LayerMask wallMask;
    // Running totals, cleared after the warm-up and divided by the measured frames when reported.
    std::uint64_t moveAllocs = 0, stepAllocs = 0, rayAllocs = 0;
    int frame = 0;
    // Written by each Counter through a pointer, so an EngineRoom must stay at its address once
    // built. Unlike the allocation totals it is not cleared after the warm-up.
    int triggerEvents = 0;

    EngineRoom() {
        using namespace Engine;
        const int wall = Layers::NameToLayer("Wall");
        const int object = Layers::NameToLayer("Object");
        wallMask = LayerMask::Of(wall);
        // The game's matrix: item volumes and the steal trigger meet only each other.
        physics = &world.Extension<PhysicsWorld>();
        const int itemLayer = Layers::NameToLayer("ItemTrigger");
        const int stealLayer = Layers::NameToLayer("PlayerTrigger");
        // Sets the whole row of both layers, one layer at a time. The item and steal pair is set
        // to true from either side, and neither layer meets itself.
        for (int layer = 0; layer < Layers::Count; ++layer) {
            physics->SetLayerCollision(stealLayer, layer, layer == itemLayer);
            physics->SetLayerCollision(itemLayer, layer, layer == stealLayer);
        }
        const auto boxes = StaticBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto& go = GameObject::Create("Static");
            go.SetLayer(i < 5 ? wall : object);
            // AngleAxis takes degrees while Box keeps radians, hence the conversion.
            go.GetTransform().SetPositionAndRotation(boxes[i].center,
                                                     Math::AngleAxis(boxes[i].yaw * Math::Rad2Deg, Math::Up));
            go.AddComponent<BoxCollider>().SetSize(boxes[i].size);
        }
        for (int k = 0; k < kTriggers; ++k) {
            auto& go = GameObject::Create("Trigger");
            go.GetTransform().SetPosition(TriggerCenter(k));
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize(Vector3(1.5f));
            box.SetTrigger(true);
            go.AddComponent<Counter>(triggerEvents);
        }
        auto& room = GameObject::Create("Room");
        for (int k = 0; k < kItems; ++k) {
            auto& item = GameObject::Create("Item", &room.GetTransform());
            item.SetLayer(itemLayer);
            item.GetTransform().SetPosition(ItemCenter(k));
            item.AddComponent<Rigidbody>().SetKinematic(true);
            auto& sphere = item.AddComponent<SphereCollider>();
            sphere.SetTrigger(true);
            sphere.SetRadius(kItemRadius);
            item.AddComponent<Counter>(triggerEvents);
            auto& solid = GameObject::Create("ItemModel", &item.GetTransform());
            solid.SetLayer(object);
            // Puts the box's centre at 0.8 - 0.6 = 0.2, so with an edge of 0.4 it stands exactly
            // on the floor. It has no body of its own and is on the object layer, so it stays
            // solid to what the item's sphere ignores.
            solid.GetTransform().SetLocalPosition({0.f, -0.6f, 0.f});
            solid.AddComponent<BoxCollider>().SetSize(Vector3(kItemSolid));
        }
        for (int k = 0; k < kBodies; ++k) {
            auto& go = GameObject::Create("Body");
            go.SetLayer(object);
            go.GetTransform().SetPosition(BodySpawn(k));
            go.AddComponent<BoxCollider>().SetSize(Vector3(0.4f));
            bodies.push_back(&go.AddComponent<Rigidbody>());
        }
        auto& player = GameObject::Create("Player");
        player.SetLayer(Layers::NameToLayer("Player"));
        player.GetTransform().SetPosition({kPathRadius, 1.1f, 0});
        character = &player.AddComponent<CharacterController>();
        // A child of the player, so moving the character carries the sphere along. It has no
        // Counter: a meeting with an item is counted on the item's side.
        auto& steal = GameObject::Create("StealTrigger", &player.GetTransform());
        steal.SetLayer(stealLayer);
        steal.AddComponent<Rigidbody>().SetKinematic(true);
        auto& stealSphere = steal.AddComponent<SphereCollider>();
        stealSphere.SetTrigger(true);
        stealSphere.SetRadius(kStealRadius);
        // Runs the same Frame that is measured, so buffers grow and the first contacts form before
        // the totals are cleared.
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
        moveAllocs = stepAllocs = rayAllocs = 0;
    }

    // Adds one for each entry and one for each exit, into a single total shared by the trigger
    // boxes and the items. BareRoom counts its pair changes in the same way.
    struct Counter : Engine::Component {
        explicit Counter(int& n) : count(&n) {}
        void OnTriggerEnter(Engine::Collider&) override { ++*count; }
        void OnTriggerExit(Engine::Collider&) override { ++*count; }
        int* count;
    };

    // The order is drop, move, step, ray, as in BareRoom::Frame. Keep the two in line, or the
    // ratio compares different work.
    void Frame() {
        if (frame % 3 == 0) {
            // Goes through the bodies in turn, each one coming round every 90 frames: frame 93
            // gives 31 % 30, body 1.
            Engine::Rigidbody& body = *bodies[std::size_t((frame / 3) % kBodies)];
            body.GetTransform().SetPositionAndRotation(BodySpawn((frame / 3) % kBodies),
                                                       Engine::Math::Identity());
            // Without this the body would start its new fall with the speed and spin of the old
            // one.
            body.SetVelocity(Vector3(0.f));
            body.SetAngularVelocity(Vector3(0.f));
        }
        Engine::Transform& t = character->GetTransform();
        {
            // Each part has a block and scope of its own, so that its total takes in no allocation
            // from the others.
            Bench::AllocationScope scope;
            character->Move(CharacterMotion(t.Position()));
            moveAllocs += scope.Count();
        }
        {
            Bench::AllocationScope scope;
            physics->Step(kStep);
            stepAllocs += scope.Count();
        }
        {
            Bench::AllocationScope scope;
            const Vector3 camera = t.Position() + Vector3(0, 6, -6);
            const Vector3 d = t.Position() - camera;
            const float len = glm::length(d);
            // Starts half a unit behind the camera and is lengthened by the same half, so it ends
            // at the character's centre.
            const Engine::Ray ray{camera - d / len * 0.5f, d / len};
            benchmark::DoNotOptimize(physics->RaycastNonAlloc(ray, hits, len + 0.5f, wallMask));
            rayAllocs += scope.Count();
        }
        ++frame;
    }
};

// The bare Bullet version ----------------------------------------------------------

struct BareRoom {
    // Declaration order matters here. The Bullet world keeps pointers to the four objects above
    // it, so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Declared after `shapes`, so the objects are destroyed before the shapes they point to. The
    // three lists of raw pointers below own nothing.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    std::vector<btCollisionObject*> walls;
    std::array<btCollisionObject*, kTriggers> triggers{};
    btCollisionObject* stealObject = nullptr;
    btCollisionObject* capsuleObject = nullptr;
    btCapsuleShape* capsule = nullptr;
    btVector3 characterPosition{kPathRadius, 1.1f, 0};
    // Poses copied out after each step, as a game would for drawing.
    std::array<btTransform, kBodies> poses;
    // Touching trigger pairs of the last step and of this one, each sorted after its step so that
    // it can be searched.
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> pairs, newPairs;
    int frame = 0;
    int triggerEvents = 0;
    static constexpr float kSkin = 0.08f, kStepOffset = 0.3f;
    // Item volumes and the steal trigger, in groups of their own that meet only each other.
    static constexpr int kItemGroup = 1 << 6, kStealGroup = 1 << 7;

    BareRoom() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects only, which spares the sleeping
        // static boxes. Whatever is moved by hand between steps needs its own updateSingleAabb, as
        // in MoveCharacter.
        world.setForceUpdateAllAabbs(false);
        pairs.reserve(64);
        newPairs.reserve(64);
        for (const Box& b : StaticBoxes()) {
            auto* object =
                AddObject(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f),
                          b.center, btCollisionObject::CF_STATIC_OBJECT, b.yaw);
            object->setActivationState(ISLAND_SLEEPING);
            // Passes over the floor, whose centre is below zero, and stops after the four walls,
            // so fence and furniture are not seen by the camera ray.
            if (walls.size() < 4 && b.center.y > 0.f)
                walls.push_back(object);
        }
        for (int k = 0; k < kTriggers; ++k) {
            triggers[std::size_t(k)] =
                AddObject(std::make_unique<btBoxShape>(btVector3(0.75f, 0.75f, 0.75f)), TriggerCenter(k),
                          btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair in which neither object is active. A trigger kept awake holds
            // its contact with a body that has fallen asleep inside it, which would otherwise
            // count as an exit.
            triggers[std::size_t(k)]->setActivationState(DISABLE_DEACTIVATION);
        }
        for (int k = 0; k < kItems; ++k) {
            const Vector3 at = ItemCenter(k);
            // Bullet pairs two objects only if each one's mask accepts the other's group. The
            // character accepts every group, but this mask accepts the steal group alone, so the
            // two are not paired.
            AddObject(std::make_unique<btSphereShape>(kItemRadius), at,
                      btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE, 0.f,
                      kItemGroup, kStealGroup)
                ->setActivationState(DISABLE_DEACTIVATION);
            AddObject(std::make_unique<btBoxShape>(btVector3(kItemSolid, kItemSolid, kItemSolid) * 0.5f),
                      at - Vector3(0.f, 0.6f, 0.f), btCollisionObject::CF_STATIC_OBJECT)
                ->setActivationState(ISLAND_SLEEPING);
        }
        for (int k = 0; k < kBodies; ++k) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.2f)));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1.f, inertia);
            // There is no motion state, so the pose is set on the body directly and read back from
            // it in Frame.
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shapes.back().get(), inertia);
            info.m_friction = 0.5f;
            info.m_angularDamping = 0.05f;
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 p = BodySpawn(k);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addRigidBody(body.get());
            // The raw pointer is taken before ownership moves into `objects`; after the move
            // `body` is null.
            bodies.push_back(body.get());
            objects.push_back(std::move(body));
        }
        // Bullet's capsule height is the distance between the centres of its two end spheres:
        // radius 0.5 and height 1 make a capsule 2 units tall. The raw pointer is kept because
        // Sweep casts this shape.
        auto shape = std::make_unique<btCapsuleShape>(0.5f, 1.f);
        capsule = shape.get();
        capsuleObject = AddObject(std::move(shape), {characterPosition.x(), characterPosition.y(), 0},
                                  btCollisionObject::CF_KINEMATIC_OBJECT, 0.f,
                                  btBroadphaseProxy::CharacterFilter, btBroadphaseProxy::AllFilter);
        capsuleObject->setActivationState(DISABLE_DEACTIVATION);
        stealObject = AddObject(
            std::make_unique<btSphereShape>(kStealRadius), {characterPosition.x(), characterPosition.y(), 0},
            btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE, 0.f,
            kStealGroup, kItemGroup);
        stealObject->setActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
    }

    // The lists of objects and shapes are destroyed before the world, so everything must be taken
    // out of it first. upcast gives null for the plain collision objects, which need the other
    // removal call.
    ~BareRoom() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
    }

    // Static objects go in the static group, which Bullet never pairs with itself; the
    // character goes in its own group, paired with everything (triggers included).
    btCollisionObject* AddObject(std::unique_ptr<btCollisionShape> shape, Vector3 at, int flags,
                                 float yaw = 0.f, int group = btBroadphaseProxy::StaticFilter,
                                 int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) {
        // Takes over the shape and keeps both in the room's lists; the returned pointer is not
        // owning. The lists hold unique_ptrs, so the addresses Bullet keeps survive their growth.
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(flags);
        object->setWorldTransform(
            btTransform(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(at.x, at.y, at.z)));
        world.addCollisionObject(object.get(), group, mask);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    bool IsTrigger(const btCollisionObject* o) const {
        return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }

    struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
        SweepCallback(const BareRoom& r, const btVector3& d)
            : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), room(r), direction(d) {}
        // This replaces Bullet's group filter for sweeps, so triggers have to be ruled out here.
        // Otherwise the capsule would stop at item volumes and at its own steal sphere.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != room.capsuleObject && !room.IsTrigger(o);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world) override {
            // Ignores surfaces the motion runs along or away from. Moving along +x, a normal of
            // (0, 0, 1) gives 0 and is passed over, while (-1, 0, 0) gives -1 and counts.
            // Returning the fraction unchanged lets the sweep go on looking.
            if (r.m_hitNormalLocal.dot(direction) > -1e-4f)
                return m_closestHitFraction;
            return ClosestConvexResultCallback::addSingleResult(r, world);
        }
        const BareRoom& room;
        btVector3 direction;
    };

    // Distance the capsule can go from `from` along `delta`, keeping the skin; the hit normal in `normal`.
    float Sweep(const btVector3& from, const btVector3& delta, bool& hit, btVector3& normal) {
        hit = false;
        const float length = delta.length();
        // Too short to give a direction; the division below would blow up.
        if (length < 1e-6f)
            return 0.f;
        const btVector3 dir = delta / length;
        SweepCallback cb(*this, dir);
        // Looks one skin further than asked, to notice a surface that lies just past the end of
        // the move.
        const float reach = length + kSkin;
        world.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), from + dir * reach), cb, 0.f);
        if (!cb.hasHit())
            return length;
        // The skin is measured at right angles to the surface, so a slanting approach must stop
        // earlier along its path. Head on it backs off 0.08, at a facing of 0.5 it backs off 0.16.
        // The lower bound keeps a grazing hit from dividing by almost zero.
        const float facing = std::max(-dir.dot(cb.m_hitNormalWorld), 1e-3f);
        // For a move of 0.1 the reach is 0.18; a head-on hit at fraction 0.5 leaves 0.09 - 0.08 =
        // 0.01 to travel.
        const float free = cb.m_closestHitFraction * reach - kSkin / facing;
        if (free >= length)
            return length;
        hit = true;
        normal = cb.m_hitNormalWorld;
        // Negative when the capsule is already within the skin: it stays put and is not pushed
        // back.
        return std::max(free, 0.f);
    }

    // Lifts the capsule by the step height, slides it horizontally, then lowers it again, which
    // carries it over low obstacles. Only x and z of `m` are used.
    void MoveCharacter(const Vector3& m) {
        btVector3 p = characterPosition;
        bool hit;
        btVector3 n;
        const btVector3 up(0, 1, 0);
        const float lifted = Sweep(p, up * kStepOffset, hit, n);
        p += up * lifted;
        btVector3 remaining(m.x, 0, m.z);
        const btVector3 wanted = remaining;
        // At most four slides a frame; whatever motion is left after that is dropped.
        for (int i = 0; i < 4 && remaining.length2() > 1e-12f; ++i) {
            const float len = remaining.length();
            const btVector3 dir = remaining / len;
            const float t = Sweep(p, remaining, hit, n);
            p += dir * t;
            if (!hit)
                break;
            // The normal is flattened so that a sloping contact cannot turn the slide up or down.
            // A normal that is almost vertical gives no direction to slide along, and the loop
            // ends.
            btVector3 h(n.x(), 0, n.z());
            if (h.length2() < 1e-8f)
                break;
            h.normalize();
            const btVector3 left = dir * (len - t);
            // Takes out the part that goes into the surface. With (0.06, 0, 0.08) left and a
            // normal of (-1, 0, 0), the dot product is -0.06 and (0, 0, 0.08) remains.
            remaining = left - h * left.dot(h);
            // In a corner, successive slides can turn the motion back against the request;
            // stopping there prevents jitter.
            if (remaining.dot(wanted) <= 0)
                break;
        }
        // Lowers by no more than the actual lift, so on level ground the height is unchanged, and
        // over a low box the sweep stops above its top.
        p -= up * Sweep(p, -up * lifted, hit, n);
        characterPosition = p;
        // The bounds are refreshed at once, for both objects, so the broadphase works with this
        // frame's position. The steal sphere has no parent here and must be moved by hand.
        capsuleObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
        world.updateSingleAabb(capsuleObject);
        stealObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
        world.updateSingleAabb(stealObject);
    }

    // Keeps the two nearest wall hits, in order, without allocating. It stands for the engine's
    // ray cast into a buffer of two.
    struct TwoNearest : btCollisionWorld::RayResultCallback {
        explicit TwoNearest(const std::vector<btCollisionObject*>& w) : walls(w) {
            m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // as the engine casts
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return std::find(walls.begin(), walls.end(), o) != walls.end();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
            // Bullet may report hits in any order. After 0.7 and 0.4 the pair is sorted to {0.4,
            // 0.7}; a later 0.5 replaces 0.7 and gives {0.4, 0.5}.
            if (count < 2) {
                fraction[count++] = r.m_hitFraction;
            } else if (r.m_hitFraction < fraction[1]) {
                fraction[1] = r.m_hitFraction;
            }
            if (count == 2 && fraction[1] < fraction[0])
                std::swap(fraction[0], fraction[1]);
            // The returned fraction is Bullet's cut-off for further hits. It must stay at 1 until
            // two are found, or the first hit would hide a farther second one.
            m_closestHitFraction = count == 2 ? fraction[1] : 1.f;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        const std::vector<btCollisionObject*>& walls;
        float fraction[2] = {1, 1};
        int count = 0;
    };

    void Frame() {
        if (frame % 3 == 0) {
            btRigidBody* body = bodies[std::size_t((frame / 3) % kBodies)];
            const Vector3 s = BodySpawn((frame / 3) % kBodies);
            const btTransform pose(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z));
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            // Setting a pose does not wake a body. One that had gone to sleep on the floor would
            // otherwise hang at its spawn point.
            body->activate(true);
        }
        MoveCharacter(CharacterMotion({characterPosition.x(), characterPosition.y(), characterPosition.z()}));
        // With zero substeps Bullet makes a single step of exactly kStep and keeps no leftover
        // time, so one Frame is one step.
        world.stepSimulation(kStep, 0);
        for (int k = 0; k < kBodies; ++k)
            if (bodies[std::size_t(k)]->isActive())
                poses[std::size_t(k)] = bodies[std::size_t(k)]->getWorldTransform();
        // Trigger pairs from the contact manifolds, compared with the last step's.
        newPairs.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // A manifold can outlast its contact, as long as the bounds still overlap; an empty
            // one is no touch.
            if (!m->getNumContacts())
                continue;
            const bool t0 = IsTrigger(m->getBody0()), t1 = IsTrigger(m->getBody1());
            if (!t0 && !t1)
                continue;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                // Bullet also keeps points that are close but still apart, with a positive
                // distance. One point that really overlaps is enough for the pair.
                if (m->getContactPoint(k).getDistance() < 0.f) {
                    // Ordering the two addresses gives a pair the same key whichever way round
                    // Bullet stores it, so it is found again next step.
                    newPairs.emplace_back(std::min(m->getBody0(), m->getBody1()),
                                          std::max(m->getBody0(), m->getBody1()));
                    break;
                }
            }
        }
        // Both binary searches below need sorted lists; `pairs` was sorted here a step earlier.
        std::sort(newPairs.begin(), newPairs.end());
        // New pairs are entries, and pairs that have gone are exits. From {A, B} to {B, C}, C
        // enters and A leaves, which adds two.
        for (auto& p : newPairs)
            triggerEvents += std::binary_search(pairs.begin(), pairs.end(), p) ? 0 : 1;
        for (auto& p : pairs)
            triggerEvents += std::binary_search(newPairs.begin(), newPairs.end(), p) ? 0 : 1;
        // Swapping keeps the storage of both lists, so in a steady state neither allocates.
        std::swap(pairs, newPairs);
        // The camera's wall ray.
        const btVector3 camera = characterPosition + btVector3(0, 6, -6);
        const btVector3 d = characterPosition - camera;
        const btVector3 from = camera - d.normalized() * 0.5f;
        TwoNearest cb(walls);
        world.rayTest(from, characterPosition, cb);
        benchmark::DoNotOptimize(cb.count);
        ++frame;
    }
};

template <class Room> void RunAlone(benchmark::State& state) {
    // Building the room includes its warm-up, which therefore falls outside the timed loop.
    Room room;
    std::vector<double> times;
    // Reserved before the allocation scope opens, so that recording the times adds nothing to the
    // count.
    times.reserve(std::size_t(state.max_iterations));
    Bench::AllocationScope allocations;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        room.Frame();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const double frames = double(times.size());
    state.counters["median_us"] = Median(times);
    state.counters["allocs"] = double(allocations.Count()) / frames;
    // BareRoom has no such members, so this must be dropped at compile time for it; a plain `if`
    // would not build.
    if constexpr (std::is_same_v<Room, EngineRoom>) {
        state.counters["move_allocs"] = double(room.moveAllocs) / frames;
        state.counters["step_allocs"] = double(room.stepAllocs) / frames;
        state.counters["ray_allocs"] = double(room.rayAllocs) / frames;
    }
    // A total over the whole life of the room, warm-up included, and not a value per frame.
    state.counters["trigger_events"] = double(room.triggerEvents);
}

void BM_EngineStep(benchmark::State& state) {
    RunAlone<EngineRoom>(state);
}
void BM_BareBulletStep(benchmark::State& state) {
    RunAlone<BareRoom>(state);
}

// Both worlds, one frame each in turn, so that both see the same machine state.
void BM_EngineVsBare(benchmark::State& state) {
    auto bare = std::make_unique<BareRoom>();
    auto engine = std::make_unique<EngineRoom>();
    std::vector<double> engineTimes, bareTimes;
    engineTimes.reserve(std::size_t(state.max_iterations));
    bareTimes.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine->Frame();
        // One reading ends the engine's frame and starts the bare one. Storing the times comes
        // after t2, outside both measurements.
        auto t1 = Clock::now();
        bare->Frame();
        auto t2 = Clock::now();
        engineTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bareTimes.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double frames = double(engineTimes.size());
    const double e = Median(engineTimes), b = Median(bareTimes);
    state.counters["engine_us"] = e;
    state.counters["bare_us"] = b;
    // A ratio of the two medians, not a median of per-frame ratios: 60 us against 40 us gives 1.5.
    state.counters["ratio"] = b > 0 ? e / b : 0;
    state.counters["move_allocs"] = double(engine->moveAllocs) / frames;
    state.counters["step_allocs"] = double(engine->stepAllocs) / frames;
    state.counters["ray_allocs"] = double(engine->rayAllocs) / frames;
}

} // namespace

// The fixed count makes each run cover the same 3000 frames, that is 1000 drops, so allocation and
// trigger totals can be compared between runs.
BENCHMARK(BM_BareBulletStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);
// Each repetition calls the function again and so builds and warms up both rooms anew.
BENCHMARK(BM_EngineVsBare)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
