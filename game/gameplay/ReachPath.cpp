/*
 * Plans a hand's way to a grip and plays it as a tween: a straight line if that misses the item's
 * box, otherwise a chain of points round the box's bounding sphere. ReachTo takes the box from the
 * item's model, MakeReachPath builds the points and their total length, and MoveAlong runs a
 * progress from 0 to 1 that At turns into a position. Points are in world space and fixed when
 * built, so an item that moves later is not followed.
 */
#include "gameplay/ReachPath.h"

#include "gameplay/StealItem.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Physics/Colliders.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace Game::Components {
namespace {

using Engine::Vector3;

// Clearance between the hand's way and the item's bounding sphere, metres.
constexpr float Clearance = 0.06f;
// Points on the arc round the item.
constexpr int ArcPoints = 7;

// Whether the segment a→b passes through the box (item space), shrunk by a
// centimetre so that a grip on its face is not "inside".
bool Crosses(Vector3 a, Vector3 b, const Vector3& half, const Vector3& center) {
    const Vector3 lo = center - half + Vector3(0.01f), hi = center + half - Vector3(0.01f);
    // t0 to t1 is the stretch of the segment inside every axis range checked so far; once it is
    // empty, the segment misses. From x = -1 to 1 against a range of -0.24 to 0.24 it is 0.38 to
    // 0.62.
    float t0 = 0.f, t1 = 1.f;
    const Vector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these two faces, the division below would blow up; the segment is either
        // outside them along its whole length or not limited by this axis.
        if (std::fabs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i])
                return false;
            continue;
        }
        float n = (lo[i] - a[i]) / d[i], f = (hi[i] - a[i]) / d[i];
        if (n > f)
            std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Between two unit directions; opposite ones turn about a horizontal axis where they can.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
    const float angle = std::acos(cosine);
    if (angle < 1e-4f)
        return a;
    // Near 180 degrees the sine below is almost zero, so the direction is rotated about a
    // perpendicular axis instead. For a vertical `a` the cross product with Up vanishes, and Right
    // stands in.
    if (angle > 3.13f) {
        Vector3 axis = glm::cross(a, Engine::Math::Up);
        if (glm::length2(axis) < 1e-6f)
            axis = glm::cross(a, Engine::Math::Right);
        return glm::angleAxis(t * angle, glm::normalize(axis)) * a;
    }
    const float s = std::sin(angle);
    return a * (std::sin((1.f - t) * angle) / s) + b * (std::sin(t * angle) / s);
}

} // namespace

Vector3 ReachPath::At(float s) const {
    if (count <= 0)
        return Vector3(0.f);
    if (count == 1 || length <= 0.f)
        return points[static_cast<std::size_t>(count - 1)];
    // `s` is a share of the length, not of the points, which keeps the speed even. With pieces of
    // 1 and 3, s = 0.5 leaves 2 to walk: past the first piece, then a third of the second.
    float left = std::clamp(s, 0.f, 1.f) * length;
    for (int i = 1; i < count; ++i) {
        const Vector3& a = points[static_cast<std::size_t>(i - 1)];
        const Vector3& b = points[static_cast<std::size_t>(i)];
        const float piece = glm::length(b - a);
        // The last piece takes whatever is left, and the min stops rounding from carrying the hand
        // past the end.
        if (left <= piece || i == count - 1)
            return piece > 0.f ? a + (b - a) * std::min(1.f, left / piece) : b;
        left -= piece;
    }
    return points[static_cast<std::size_t>(count - 1)];
}

ReachPath MakeReachPath(const Vector3& from, const Vector3& to, const Engine::Transform& item,
                        const Vector3& boxSize, const Vector3& boxCenter) {
    ReachPath path;
    auto add = [&path](const Vector3& p) {
        if (path.count > 0)
            path.length += glm::length(p - path.points[static_cast<std::size_t>(path.count - 1)]);
        path.points[static_cast<std::size_t>(path.count++)] = p;
    };
    add(from);
    const Vector3 half = boxSize * 0.5f;
    // In item space the box is aligned with the axes, so the collider's unscaled size and centre
    // can be used directly.
    if (!Crosses(item.InverseTransformPoint(from), item.InverseTransformPoint(to), half, boxCenter)) {
        add(to);
        return path;
    }
    // Round the item's bounding sphere: from the hand's side to the grip's open side.
    const Vector3 center = item.TransformPoint(boxCenter);
    // The sphere is in world space, so the half size is scaled first: half sides 0.3, 0.4 and 0 at
    // scale 1 give 0.5 + 0.06 = 0.56.
    const float radius = glm::length(half * item.LossyScale()) + Clearance;
    Vector3 start = from - center, end = to - center;
    // A hand outside the sphere begins the arc at its own distance and closes in to the radius;
    // one inside begins on the sphere.
    const float startRadius = std::max(radius, glm::length(start));
    start = glm::length(start) > 1e-5f ? glm::normalize(start) : Engine::Math::Up;
    end = glm::length(end) > 1e-5f ? glm::normalize(end) : Engine::Math::Up;
    // Nearly opposite sides: over the top rather than an arbitrary way round.
    const bool overTop = glm::dot(start, end) < -0.5f;
    const Vector3 top = glm::normalize(Engine::Math::Up + (start + end) * 0.25f);
    // Both ends are included, so this adds ArcPoints + 1 = 8 points, and the path holds 10 with
    // `from` and `to`.
    for (int i = 0; i <= ArcPoints; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(ArcPoints);
        // Over the top, points 0 to 3 lie on the first half and 4 to 7 on the second, so `top`
        // itself is passed between two points.
        const Vector3 dir = overTop ? (t < 0.5f ? Slerp(start, top, t * 2.f) : Slerp(top, end, t * 2.f - 1.f))
                                    : Slerp(start, end, t);
        add(center + glm::normalize(dir) * (startRadius + (radius - startRadius) * t));
    }
    add(to);
    return path;
}

Engine::Tween MoveAlong(Engine::Transform& transform, const ReachPath& path, float duration) {
    // The tween's callbacks run after this call returns, so they share ownership of a copy of the
    // path and of the progress value.
    auto shared = std::make_shared<const ReachPath>(path);
    auto progress = std::make_shared<float>(0.f);
    Engine::Transform* t = &transform;
    return Engine::Tweens::To([progress] { return Engine::TweenValue::Of(*progress); },
                              [t, shared, progress](const Engine::TweenValue& v) {
                                  *progress = v.AsFloat();
                                  t->SetPosition(shared->At(*progress));
                              },
                              Engine::TweenValue::Of(1.f), duration)
        .From(0.f)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(t);
}

Engine::Tween ReachTo(Engine::Transform& hand, const Vector3& grip, const StealItem& item, float duration) {
    const Engine::Transform* model = item.Model();
    const auto* box = model ? model->GetGameObject().GetComponent<Engine::BoxCollider>() : nullptr;
    // Without a model or a box collider there is nothing to go round, so the hand moves straight
    // to the grip.
    if (!box)
        return Engine::Tweens::Move(hand, grip, duration).SetEase(Engine::Ease::Linear);
    return MoveAlong(hand, MakeReachPath(hand.Position(), grip, *model, box->Size(), box->Center()),
                     duration);
}

} // namespace Game::Components
