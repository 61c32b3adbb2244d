// The character controller's collide-and-slide motion, on Bullet's swept convex
// queries. One Move runs, in order:
//   1. push-out: leave what moved into the capsule (measured at the last step)
//   2. up:       lift by the step offset (when moving sideways) and any upward motion
//   3. sideways: sweep, stop short by the skin width, slide along what was hit
//                (up to kSlideIterations sweeps)
//   4. down:     take back the lift and apply any downward motion; landing on a
//                ledge that was lower than the lift is how steps are climbed
// Every sweep ignores what the capsule moves away from, so a capsule that starts
// touching or slightly inside something can always leave it. Nothing allocates.

#include "BulletMath.h"
#include "PhysicsWorldImpl.h"

#include <Engine/Core/Time.h>
#include <Engine/Core/Transform.h>
#include <algorithm>
#include <cmath>

namespace Engine::Detail {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinSweep = 1e-6f; // shorter sweeps are skipped, world units
constexpr float kMaxPush = 0.5f;   // most a push-out moves the capsule in one Move, world units

// The first obstacle a swept capsule meets on its way.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsBody& self, std::uint32_t layers, const btVector3& direction)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), _self(self), _layers(layers),
          _direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == _self.object.get() || (object->getUserIndex() & PhysicsBody::FlagTrigger))
            return false;
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & _layers) == 0)
            return false;
        const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
        return body && !body->transform->IsChildOf(*_self.transform);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (!normalInWorldSpace)
            result.m_hitNormalLocal =
                result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Tangent or moving away: not in the way.
        if (result.m_hitNormalLocal.dot(_direction) > -1e-4f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

private:
    const PhysicsBody& _self;
    std::uint32_t _layers;
    btVector3 _direction;
};

struct SweepResult {
    bool hit = false;    // stopped short of the wanted distance
    float travel = 0.f;  // distance that can be moved, world units
    Vector3 normal{0.f}; // of what stopped it
    Vector3 point{0.f};  // where it was touched
};

struct Travel {
    Vector3 position{0.f};
    CollisionFlags flags = CollisionFlags::None;
    bool landed = false;  // the down pass touched something
    Vector3 landing{0.f}; // where
};

} // namespace

CollisionFlags PhysicsWorldImpl::MoveCharacter(CharacterController& controller, const Vector3& motion) {
    SyncTransforms();
    PhysicsBody* body = controller._body;
    if (!body)
        return CollisionFlags::None; // not built: a set-up error was logged when it was
    Transform& transform = *body->transform;
    const auto* capsule = static_cast<const btConvexShape*>(body->shape.get());
    const float skin = controller.SkinWidth();
    const std::uint32_t layers = _matrix[static_cast<std::size_t>(body->layer)];

    auto sweep = [&](const Vector3& from, const Vector3& delta) {
        SweepResult result;
        const float length = glm::length(delta);
        if (length < kMinSweep)
            return result;
        const Vector3 direction = delta / length;
        // Look one skin further so that stopping short leaves the skin's clearance.
        const float reach = length + skin;
        SweepCallback callback(*body, layers, ToBullet(direction));
        const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
        const btTransform end(btQuaternion::getIdentity(), ToBullet(from + direction * reach));
        _world.convexSweepTest(capsule, start, end, callback, 0.f);
        result.travel = length;
        if (!callback.hasHit())
            return result;
        // Stop where the surface hit is a skin's width away, measured along its normal.
        const Vector3 normal = FromBullet(callback.m_hitNormalWorld);
        const float facing = std::max(-glm::dot(direction, normal), 1e-3f);
        const float free = callback.m_closestHitFraction * reach - skin / facing;
        if (free >= length)
            return result;
        result.hit = true;
        result.travel = std::max(free, 0.f);
        result.normal = normal;
        result.point = FromBullet(callback.m_hitPointWorld);
        return result;
    };

    const Vector3 start = transform.Position() + body->offset;
    Vector3 position = start;
    CollisionFlags flags = CollisionFlags::None;

    // 1. Push-out, valid only while the capsule is where the last step measured it.
    if (body->pushCount > 0 && body->pushVersion == transform.Version()) {
        Vector3 push(0.f);
        for (int i = 0; i < body->pushCount; ++i) {
            const auto& p = body->pushes[static_cast<std::size_t>(i)];
            const float still = p.depth - glm::dot(push, p.normal);
            if (still > 0.f)
                push += p.normal * still;
        }
        const float length = glm::length(push);
        if (length > kMaxPush)
            push *= kMaxPush / length;
        position += push;
        body->pushCount = 0;
    }

    const float rise = std::max(motion.y, 0.f);
    const float fall = std::max(-motion.y, 0.f);
    const Vector3 sideways(motion.x, 0.f, motion.z);

    auto travel = [&](Vector3 at, float lift) {
        Travel t;
        const Vector3 up = Math::Up;
        // 2. Up.
        float lifted = 0.f;
        if (rise + lift > 0.f) {
            const SweepResult r = sweep(at, up * (rise + lift));
            at += up * r.travel;
            if (r.hit && rise > 0.f && r.travel < rise + lift)
                t.flags = t.flags | CollisionFlags::Above;
            lifted = std::max(r.travel - rise, 0.f);
        }
        // 3. Sideways, sliding along what is hit.
        Vector3 remaining = sideways;
        for (int i = 0; i < kSlideIterations && glm::length2(remaining) > kMinSweep * kMinSweep; ++i) {
            const float length = glm::length(remaining);
            const Vector3 direction = remaining / length;
            const SweepResult r = sweep(at, remaining);
            at += direction * r.travel;
            if (!r.hit)
                break;
            t.flags = t.flags | CollisionFlags::Sides;
            Vector3 normal(r.normal.x, 0.f, r.normal.z);
            if (glm::length2(normal) < 1e-8f)
                break; // an edge above or below: stop here, the vertical passes handle it
            normal = glm::normalize(normal);
            const Vector3 left = direction * (length - r.travel);
            remaining = left - normal * glm::dot(left, normal);
            if (glm::dot(remaining, sideways) <= 0.f)
                break; // a corner: sliding on would turn back
        }
        // 4. Down.
        const float drop = lifted + fall;
        if (drop > 0.f) {
            const SweepResult r = sweep(at, -up * drop);
            at -= up * r.travel;
            if (r.hit) {
                t.landed = true;
                t.landing = r.point;
                if (r.normal.y > 0.f)
                    t.flags = t.flags | CollisionFlags::Below;
            }
        }
        t.position = at;
        return t;
    };

    if (glm::length(motion) >= controller.MinMoveDistance()) {
        const bool movingSideways = glm::length2(sideways) > kMinSweep * kMinSweep;
        const float lift = movingSideways ? controller.StepOffset() : 0.f;
        Travel result = travel(position, lift);
        // Landing on something higher than a step above the feet is not climbing a step
        // (the rounded bottom would otherwise creep up any edge): move again without the lift.
        const float feet = position.y - body->halfHeight;
        if (lift > 0.f && result.landed && result.landing.y > feet + lift + 1e-3f)
            result = travel(position, 0.f);
        position = result.position;
        flags = result.flags;
    }

    if (position != start) {
        transform.SetPosition(position - body->offset);
        body->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
        body->version = transform.Version();
        _world.updateSingleAabb(body->object.get());
    }
    controller._flags = flags;
    const float dt = Time::DeltaTime();
    controller._velocity = dt > 0.f ? (position - start) / dt : Vector3(0.f);
    return flags;
}

} // namespace Engine::Detail
