#pragma once
// The way the hand takes to an item's grip: a straight line when it misses the
// item, otherwise out to a sphere round the item, along that sphere on the
// shorter side (over the top when the hand starts right behind), and in to the
// grip from its open side, so the hand goes round the item's own shape
// instead of through it.

#include <Engine/Core/Math.h>
#include <Engine/Tween/Tween.h>
#include <array>

namespace Engine {
class Transform;
}

namespace Game::Components {

class StealItem;

struct ReachPath {
    static constexpr int MaxPoints = 12;
    std::array<Engine::Vector3, MaxPoints> points{};
    int count = 0;
    float length = 0.f; // metres along the points

    // The point a share `s` (0..1) of the way along, by distance.
    Engine::Vector3 At(float s) const;
};

// `box` is the item's solid box: its size and centre in the item's space, and
// the item's transform (its world pose). The grip `to` may lie on the box's face.
ReachPath MakeReachPath(const Engine::Vector3& from, const Engine::Vector3& to, const Engine::Transform& item,
                        const Engine::Vector3& boxSize, const Engine::Vector3& boxCenter);

// A linear move of `transform`'s world position along `path` over `duration` seconds.
Engine::Tween MoveAlong(Engine::Transform& transform, const ReachPath& path, float duration);

// The hand's linear move to the grip `grip` on `item`, round the item's solid
// box (the collider on its model) when the straight way would cross it.
Engine::Tween ReachTo(Engine::Transform& hand, const Engine::Vector3& grip, const StealItem& item,
                      float duration);

} // namespace Game::Components
