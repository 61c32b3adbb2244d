/*
 * Finds placements in a layout that could not be played, using model shapes supplied by the
 * caller. CheckRoomLayout first turns obstacle props and items into boxes in room space, then
 * compares items pairwise, then tests each item against the props and its steal position against
 * room edge, walls, props and hand reach. Geometry is worked out on the floor plane, with height
 * handled apart, which is enough because boxes turn about +Y and nothing else. Faults are
 * collected instead of stopping at the first, so one run reports several.
 */
#include "data/RoomLayoutCheck.h"

#include "foundation/EnumNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Game::Level {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Boxes that only touch (an item standing on a desk) are not inside each other.
constexpr float Touching = 0.02f;
// Heights tried for the player at a steal position, metres apart.
constexpr float HeightStep = 0.05f;

// Two decimals are for reading only; the comparisons use the unrounded values, so two distances in
// a message can look equal.
std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(value));
    return text;
}

// A box turned about +Y, in room space.
struct PlacedBox {
    Vector3 center{0.f};
    Vector3 half{0.f};
    Vector2 axisX{1.f, 0.f}; // the box's local X and Z on the floor (x, z)
    Vector2 axisZ{0.f, 1.f};
};

// The box centre is an offset in model space, so it turns with the pose before the position is
// added. The half sizes stay in the box's own axes. Since yaw leaves Y alone, half.y is also the
// half height in the room.
PlacedBox Place(const ShapeBox& box, const RoomPose& pose) {
    const Engine::Quaternion turn = Engine::Math::Euler(0.f, pose.yaw, 0.f);
    PlacedBox placed;
    placed.center = pose.position + turn * box.center;
    placed.half = box.size * 0.5f;
    const Vector3 x = turn * Vector3(1.f, 0.f, 0.f), z = turn * Vector3(0.f, 0.f, 1.f);
    placed.axisX = {x.x, x.z};
    placed.axisZ = {z.x, z.z};
    return placed;
}

Vector2 Flat(const Vector3& v) {
    return {v.x, v.z};
}

// Half the box's extent along a floor direction.
float Extent(const PlacedBox& b, Vector2 axis) {
    // Projects both half sizes onto the axis and adds them; `axis` must have unit length. A box
    // with halves of 0.5 turned by 45 degrees reaches 0.707 * 0.5 + 0.707 * 0.5, about 0.71.
    return std::fabs(glm::dot(axis, b.axisX)) * b.half.x + std::fabs(glm::dot(axis, b.axisZ)) * b.half.z;
}

// Whether two boxes overlap by more than a touch (separating axes on the floor, and heights).
bool Overlap(const PlacedBox& a, const PlacedBox& b) {
    // A desk 0.72 high has its centre at 0.36; an item 0.36 high standing on it has its centre at
    // 0.90. They are 0.54 apart against 0.36 + 0.18 - 0.02 = 0.52, so they count as apart.
    if (std::fabs(a.center.y - b.center.y) >= a.half.y + b.half.y - Touching)
        return false;
    const Vector2 d = Flat(b.center) - Flat(a.center);
    // Two rectangles are disjoint exactly when a gap shows along one of their edge directions, so
    // these four axes are enough and one gap settles it.
    for (const Vector2 axis : {a.axisX, a.axisZ, b.axisX, b.axisZ})
        if (std::fabs(glm::dot(d, axis)) >= Extent(a, axis) + Extent(b, axis) - Touching)
            return false;
    return true;
}

// Distance from a point to a box (0 inside).
float DistanceTo(const PlacedBox& b, const Vector3& p) {
    // The offset is measured along the box's own axes. Along each one, the part within the half
    // size counts as 0, which leaves the way to the nearest surface point.
    const Vector2 d = Flat(p) - Flat(b.center);
    const float dx = std::max(0.f, std::fabs(glm::dot(d, b.axisX)) - b.half.x);
    const float dz = std::max(0.f, std::fabs(glm::dot(d, b.axisZ)) - b.half.z);
    const float dy = std::max(0.f, std::fabs(p.y - b.center.y) - b.half.y);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // `t` is clamped so that points beyond an end measure to that end. A wall whose ends coincide
    // has length 0 and is treated as a single point, avoiding a division by zero.
    const float t = length2 > 0.f ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

struct PlacedProp {
    const RoomProp* prop;
    PlacedBox box;
};

// What blocks the player's capsule at `p`, or nothing.
std::optional<std::string> Blocker(const Vector3& p, const RoomLayout& layout,
                                   const std::vector<PlacedProp>& props, const PlayerReach& reach) {
    // The body is treated as an upright cylinder: heights are compared first, then distances on
    // the floor. Comparisons are strict, so a body that just touches is free. Walls come before
    // props, and the first hit is the one named.
    const float halfHeight = reach.capsuleHeight * 0.5f;
    for (const RoomWall& wall : layout.walls)
        if (p.y - halfHeight < layout.wallHeight &&
            DistanceToSegment(Flat(p), wall.from, wall.to) < reach.capsuleRadius + reach.wallThickness * 0.5f)
            return "the wall " + wall.name;
    for (const PlacedProp& prop : props) {
        const PlacedBox& b = prop.box;
        // A prop wholly above or below the body does not block it, so the player may stand under a
        // high shelf.
        if (std::fabs(p.y - b.center.y) >= halfHeight + b.half.y)
            continue;
        Vector3 level = p;
        // Moving the point to the box's height makes the vertical part of DistanceTo 0, leaving
        // the floor distance to compare with the radius.
        level.y = b.center.y;
        if (DistanceTo(b, level) < reach.capsuleRadius)
            return "a " + prop.prop->kind;
    }
    return std::nullopt;
}

} // namespace

RoomPose StealPoseOf(const RoomItemPlacement& placement, bool wallMounted) {
    if (placement.stealPosition)
        return *placement.stealPosition;
    // For an item at (-1.6, 0.72, 3) not on a wall, the direction to the centre is (0.47, 0,
    // -0.88). The player then stands at about (-1.25, 0, 2.34) with a yaw of about -28 degrees.
    Vector3 out =
        wallMounted
            ? Engine::Math::Euler(0.f, placement.pose.yaw, 0.f) * Engine::Math::Forward
            : Engine::Math::Normalized(Vector3(-placement.pose.position.x, 0.f, -placement.pose.position.z));
    // An item right above the room's centre has no direction towards it, so -Z is chosen; the yaw
    // then comes out as 0.
    if (glm::length2(out) == 0.f)
        out = {0.f, 0.f, -1.f};
    RoomPose pose;
    pose.position = placement.pose.position + out * StealDistance;
    pose.position.y = 0.f;
    // Yaw 0 looks along +Z, so the opposite of `out` goes in as x, then z, to face back at the
    // item.
    pose.yaw = std::atan2(-out.x, -out.z) * Engine::Math::Rad2Deg;
    return pose;
}

std::string PlacementName(const RoomItemPlacement& placement) {
    return Helpers::Utils::EnumToString(placement.type) + "_" + std::to_string(placement.index);
}

std::vector<std::string> CheckRoomLayout(const RoomLayout& layout, std::string_view name,
                                         const RoomShapes& shapes, const PlayerReach& reach) {
    const std::string room(name);
    std::vector<std::string> faults;
    auto fault = [&](const std::string& text) { faults.push_back(room + ": " + text); };

    std::vector<PlacedProp> obstacles;
    // Props that do not block the player, or whose kind has no known box, take no part in any
    // check below. The entries point into `layout`.
    for (const RoomProp& prop : layout.props)
        if (prop.obstacle && shapes.prop)
            if (std::optional<ShapeBox> box = shapes.prop(prop.kind))
                obstacles.push_back({&prop, Place(*box, prop.pose)});

    struct PlacedItem {
        const RoomItemPlacement* placement;
        ItemShape shape;
        PlacedBox box;
        std::string name;
    };
    std::vector<PlacedItem> items;
    // An item without a known shape is left out of every check, including the one for duplicate
    // names.
    for (const RoomItemPlacement& placement : layout.items)
        if (std::optional<ItemShape> shape = shapes.item ? shapes.item(placement.type) : std::nullopt)
            items.push_back(
                {&placement, *shape, Place(shape->box, placement.pose), PlacementName(placement)});

    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const PlacedItem& a = items[i];
            const PlacedItem& b = items[j];
            // Equal names are reported instead of the distance, as the placements could not be
            // told apart in a second message.
            if (a.name == b.name) {
                fault("two placements are named " + a.name + "; give each placement of a kind its own index");
                continue;
            }
            // The distance is between centres in three dimensions, heights included. With two
            // radii of 0.5, exactly 1.0 apart still passes.
            const float apart = glm::length(a.box.center - b.box.center);
            const float needed = a.shape.triggerRadius + b.shape.triggerRadius;
            if (apart < needed)
                fault("placements " + a.name + " and " + b.name + " have overlapping trigger volumes (" +
                      Metres(apart) + " apart, at least " + Metres(needed) + " needed); move them apart");
        }

    for (const PlacedItem& item : items) {
        for (const PlacedProp& prop : obstacles)
            if (Overlap(item.box, prop.box)) {
                fault("placement " + item.name + " lies inside a " + prop.prop->kind +
                      " prop; put it on or beside it");
                // One prop is enough to report; the steal position is still checked afterwards.
                break;
            }

        const RoomPose stand = StealPoseOf(*item.placement, item.shape.wallMounted);
        const std::string where = "the steal position of " + item.name;
        const Vector2 p = Flat(stand.position);
        // The whole body must fit, so the floor shrinks by the radius: 10 by 14 with 0.22 allows x
        // within 4.78 and z within 6.78. As `p` is a floor point, its y component is the room's z.
        const Vector2 inner = layout.size * 0.5f - Vector2(reach.capsuleRadius);
        if (std::fabs(p.x) > inner.x || std::fabs(p.y) > inner.y) {
            fault(where + " is outside the room; set its \"steal_position\" inside");
            continue;
        }
        // The player keeps its height when the steal starts: some height it can
        // take there must be free and within the hand's reach of the item.
        std::optional<std::string> blocked;
        float nearest = 1e9f;
        bool usable = false;
        // The authored height is not used; heights from minY upwards are tried until one works.
        // With the defaults that is 0.5 to 2.0 in steps of 0.05. The small addition keeps rounding
        // in the repeated sums from dropping the last step.
        for (float y = reach.minY; y <= reach.maxY + 1e-4f && !usable; y += HeightStep) {
            const Vector3 at{p.x, y, p.y};
            if (std::optional<std::string> b = Blocker(at, layout, obstacles, reach)) {
                blocked = std::move(b);
                continue;
            }
            const float distance = DistanceTo(item.box, at);
            nearest = std::min(nearest, distance);
            usable = distance <= reach.handReach;
        }
        if (usable)
            continue;
        // `nearest` still has its huge starting value if no height was free, which separates
        // "blocked everywhere" from "free but too far". `blocked` then names the last obstacle
        // met; the fallback text applies when no height was tried at all.
        if (nearest > 1e8f)
            fault(where + " is inside " + blocked.value_or("the room's edge") +
                  " at every height the player can take; move its \"steal_position\" into open floor");
        else
            fault(where + " is " + Metres(nearest) + " from the item at best, beyond the hand's reach of " +
                  Metres(reach.handReach) + "; move the \"steal_position\" closer");
    }
    return faults;
}

} // namespace Game::Level
