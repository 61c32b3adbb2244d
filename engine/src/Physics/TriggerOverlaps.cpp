// Trigger pairs: whether a trigger volume and what is near it overlap, without
// contact points. Bullet's narrow phase would compute a penetration depth for
// every such pair at every step (the expanding-polytope part of GJK-EPA, as it
// has no sphere-box shortcut); a trigger only needs yes or no, which GJK's
// distance between the shapes' cores, less their margins, answers. Pairs with a
// shape that is not convex (a mesh) keep Bullet's own test and its manifolds.

#include "PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine::Detail {
namespace {

const PhysicsBody* BodyOfObject(const btCollisionObject& object) {
    return static_cast<const PhysicsBody*>(object.getUserPointer());
}

// Whether every part of the object's shape is convex.
bool AllConvex(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound())
        return shape->isConvex();
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!compound->getChildShape(i)->isConvex())
            return false;
    return true;
}

int PartCount(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
}

// Part `i` of an all-convex object, with its world transform.
const btConvexShape* Part(const btCollisionObject& object, int i, btTransform& world) {
    const btCollisionShape* shape = object.getCollisionShape();
    world = object.getWorldTransform();
    if (!shape->isCompound())
        return static_cast<const btConvexShape*>(shape);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    world = world * compound->getChildTransform(i);
    return static_cast<const btConvexShape*>(compound->getChildShape(i));
}

bool Overlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    // Distance measures the cores (margins left out): a sphere's is its centre.
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), result))
        return true; // the cores meet
    return result.distance < a->getMargin() + b->getMargin();
}

} // namespace

TriggerAwareDispatcher::TriggerAwareDispatcher(btCollisionConfiguration* configuration,
                                               PhysicsWorldImpl& world)
    : btCollisionDispatcher(configuration), owner(world) {}

void PhysicsWorldImpl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = ((o0->getUserIndex() | o1->getUserIndex()) & PhysicsBody::FlagTrigger) != 0;
    if (trigger) {
        if (!dispatcher.needsCollision(o0, o1))
            return;
        if (static_cast<TriggerAwareDispatcher&>(dispatcher).owner.OverlapTriggerPair(*o0, *o1))
            return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsWorldImpl::OverlapTriggerPair(const btCollisionObject& o0, const btCollisionObject& o1) {
    const PhysicsBody* b0 = BodyOfObject(o0);
    const PhysicsBody* b1 = BodyOfObject(o1);
    if (!b0 || !b1 || b0->gameObject == b1->gameObject)
        return true; // nothing to report, nothing for Bullet to do
    if (!AllConvex(o0) || !AllConvex(o1))
        return false;
    const int n0 = PartCount(o0), n1 = PartCount(o1);
    for (int i = 0; i < n0; ++i) {
        btTransform t0, t1;
        const btConvexShape* s0 = Part(o0, i, t0);
        for (int j = 0; j < n1; ++j) {
            const btConvexShape* s1 = Part(o1, j, t1);
            if (!Overlap(s0, t0, s1, t1))
                continue;
            Collider* c0 = b0->ColliderOfPart(i);
            Collider* c1 = b1->ColliderOfPart(j);
            if (c0 && c1) {
                if (IdLess(c1->Id(), c0->Id()))
                    std::swap(c0, c1);
                _triggerHits.push_back({Ref<Collider>(c0), Ref<Collider>(c1)});
            }
            if (!b0->compound && !b1->compound)
                return true; // one pair between two single shapes, as with contact points
        }
    }
    return true;
}

} // namespace Engine::Detail
