/*
 * Turns a room layout into a tree of game objects and offers the loaded layouts as templates that
 * build a room on demand. BuildRoom makes the floor, then the walls, then the props, then the
 * items. The walls come before the props because each prop is matched to the wall it stands
 * against, and so hides with it. Caching and static batching run last, on the complete tree.
 * Positions in the layout are relative to the room's root, with the room's middle at the origin.
 */
#include "Rooms/RoomBuilder.h"

#include "Models/Models.h"
#include "Rooms/RoomBatching.h"
#include "Rooms/RoomCheck.h"
#include "Steals/ScriptedSteals.h"
#include "UI/GameSprites.h"
#include "foundation/EnumNames.h"
#include "foundation/Extensions.h"
#include "gameplay/GameConstants.h"
#include "gameplay/ItemTimer.h"
#include "gameplay/Room.h"
#include "gameplay/StealItem.h"
#include "gameplay/StealItemRemainingPart.h"
#include "gameplay/TimerDisc.h"
#include "gameplay/Wall.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/StaticBatching.h>
#include <Engine/Storage/Resources.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <array>
#include <cmath>

namespace Content::Rooms {

using Engine::GameObject;
using Engine::Vector3;
using Game::Components::StealItem;
using Game::Level::Room;

namespace {

// Shared by BuildWalls, which places the wall's face, and WallOf, which measures from that face;
// the two must agree.
constexpr float WallThickness = 0.2f;
constexpr float TimerDiscRadius = 0.13f; // metres

// `position` and `yaw` are relative to the parent, with yaw in degrees about the vertical axis.
GameObject& Child(const std::string& name, Engine::Transform& parent, Vector3 position = Vector3(0.f),
                  float yaw = 0.f) {
    GameObject& go = GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPositionAndRotation(position, Engine::Math::Euler(0.f, yaw, 0.f));
    return go;
}

// A name that matches neither, an empty one included, gives the checker pattern.
Content::Models::FloorPattern PatternOf(const std::string& name) {
    if (name == "Planks")
        return Content::Models::FloorPattern::Planks;
    if (name == "Plain")
        return Content::Models::FloorPattern::Plain;
    return Content::Models::FloorPattern::Checker;
}

void BuildFloor(const Game::Level::RoomLayout& layout, Engine::Transform& root) {
    GameObject& floor = Child("Floor", root);
    floor.AddComponent<Engine::Render::StaticGeometry>();
    Content::Models::BuildFloor(floor.GetTransform(), layout.size, layout.floorColor,
                                PatternOf(layout.floorPattern));
    auto& collider = floor.AddComponent<Engine::BoxCollider>();
    // A slab 0.2 m thick, centred 0.1 m down, so its top is exactly y = 0, where things stand. The
    // layout's size.y is the room's depth along z.
    collider.SetSize({layout.size.x, 0.2f, layout.size.y});
    collider.SetCenter({0.f, -0.1f, 0.f});
    if (layout.fence) {
        // Beyond a fence the eye meets grass, not the sky under the horizon.
        GameObject& grounds = Child("Grounds", root, {0.f, -0.012f, 0.f});
        grounds.AddComponent<Engine::Render::StaticGeometry>();
        // Extends 20 m past the floor on each side: a 10 by 8 m yard gets grounds of 50 by 48 m.
        // It lies 1.2 cm lower so the two surfaces do not flicker through each other, and it has
        // no collider.
        Content::Models::BuildFloor(grounds.GetTransform(), layout.size + Engine::Vector2(40.f),
                                    Engine::Color::Hex(0x8CCB5E), Content::Models::FloorPattern::Plain);
    }
}

// A built wall's line on the floor and its component, to find what stands against it.
struct BuiltWall {
    Engine::Vector2 from, to; // the wall's centre line
    Engine::Vector2 inward;   // unit normal towards the room
    Game::Components::Wall* wall = nullptr;
};

// Builds one object per wall and returns a record of each for WallOf. The object's origin lies on
// the wall's room-side face at floor level, with +Z pointing into the room.
std::vector<BuiltWall> BuildWalls(const Game::Level::RoomLayout& layout, Engine::Transform& root) {
    std::vector<BuiltWall> built;
    for (const auto& wall : layout.walls) {
        const Engine::Vector2 d = wall.to - wall.from;
        const float length = glm::length(d);
        // A wall without length has no direction, and normalizing it below would divide by zero.
        if (length <= 0.f) {
            Engine::Log::Warning("Room wall \"" + wall.name + "\" has no length; left out");
            continue;
        }
        const Engine::Vector2 mid = (wall.from + wall.to) * 0.5f;
        // The wall's room side (+Z) faces the room's middle.
        Engine::Vector2 inward = glm::normalize(Engine::Vector2(-d.y, d.x));
        // -mid points from the wall to the room's middle. A wall from (-4, -3) to (4, -3) has mid
        // (0, -3) and inward (0, 1); the dot product is 3, so it stays. Drawn the other way round,
        // inward starts as (0, -1) and is flipped.
        if (glm::dot(inward, -mid) < 0.f)
            inward = -inward;
        // The yaw that turns +Z onto `inward`, which is why x comes first in atan2: inward (0, 1)
        // gives 0 degrees, (1, 0) gives 90.
        const float yaw = std::atan2(inward.x, inward.y) * Engine::Math::Rad2Deg;
        const Engine::Vector2 face = mid + inward * (WallThickness * 0.5f);
        GameObject& go = Child("Wall_" + wall.name, root, {face.x, 0.f, face.y}, yaw);
        go.SetLayer(Game::GameConstants::WallLayer);
        // One thickness longer than the layout's line, half at each end, so walls meeting at a
        // corner fill it. A line of 8 m gives a wall of 8.2 m.
        const Vector3 size{length + WallThickness, layout.wallHeight, WallThickness};
        const Content::Models::PropModel model =
            layout.fence
                ? Content::Models::BuildFence(go.GetTransform(), size)
                : Content::Models::BuildWall(go.GetTransform(), size, layout.wallColor, layout.wallTiles);
        auto& collider = go.AddComponent<Engine::BoxCollider>();
        collider.SetSize(size);
        // Rises from the floor and extends backwards from the face, so the collider does not take
        // up any of the room.
        collider.SetCenter({0.f, size.y * 0.5f, -size.z * 0.5f});
        Engine::Render::MeshRenderer* body = model.renderers.empty() ? nullptr : model.renderers.front();
        Game::Components::Wall* component = nullptr;
        // A see-through wall needs a renderer whose material can be swapped. A fence, or a wall
        // without a renderer, becomes an ordinary Wall even if the layout asks for transparency.
        if (wall.transparent && body && !layout.fence) {
            auto& w = go.AddComponent<Game::Components::TransparentWall>();
            w.SetUp(body);
            // A copy, because the wall needs both looks: changing the alpha on the shared material
            // would alter the solid one and whatever else uses it.
            auto seeThrough = std::make_shared<Engine::Render::Material>(*body->SharedMaterial());
            seeThrough->name = "WallSeeThrough";
            seeThrough->transparent = true;
            seeThrough->color.a = 0.22f;
            w.SetMaterials(body->SharedMaterial(), seeThrough);
            component = &w;
        } else {
            // Hiding the wall hides its body and trim; its collider stays.
            auto& w = go.AddComponent<Game::Components::Wall>();
            w.SetUp(body, true, model.root);
            component = &w;
        }
        // Keeps the layout's centre line, not the face; WallOf takes off half the thickness
        // itself.
        built.push_back({wall.from, wall.to, inward, component});
    }
    return built;
}

// The wall a prop hangs on or stands against: its box comes within reach of the
// wall's room face and lies along the wall. Null for a prop out in the room.
Game::Components::Wall* WallOf(const Game::Level::RoomProp& prop, const Content::Models::PropModel& model,
                               const std::vector<BuiltWall>& walls) {
    constexpr float Reach = 0.25f; // metres between the prop's back and the wall's face
    const Engine::Quaternion turn = Engine::Math::Euler(0.f, prop.pose.yaw, 0.f);
    std::array<Engine::Vector2, 4> corners;
    // The two low bits of i choose the sides in x and z, giving the four corners of the model's
    // footprint. They are turned and moved by the prop's pose into the room's space, where the
    // walls' lines are given. Height plays no part.
    for (int i = 0; i < 4; ++i) {
        const Vector3 local =
            model.center + Vector3((i & 1) ? 0.5f : -0.5f, 0.f, (i & 2) ? 0.5f : -0.5f) * model.size;
        const Vector3 p = prop.pose.position + turn * Vector3(local.x, 0.f, local.z);
        corners[static_cast<std::size_t>(i)] = {p.x, p.z};
    }
    Game::Components::Wall* best = nullptr;
    // Starts at the reach and shrinks with each match, so the nearest wall wins; of two equally
    // near, the later one.
    float bestGap = Reach;
    for (const BuiltWall& w : walls) {
        const Engine::Vector2 along = glm::normalize(w.to - w.from);
        const float length = glm::length(w.to - w.from);
        float gap = 1e9f, lo = 1e9f, hi = -1e9f;
        for (const Engine::Vector2& c : corners) {
            // The distance from the wall's room face to the nearest corner, negative inside the
            // wall. With the wall's centre line at z = -3, a prop whose back is at z = -2.8 has a
            // gap of 0.2 - 0.1 = 0.1, within reach.
            gap = std::min(gap, glm::dot(c - w.from, w.inward) - WallThickness * 0.5f);
            const float t = glm::dot(c - w.from, along);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        // Skips a wall the prop lies wholly beyond at either end, one further away than the best
        // so far, and one the prop reaches through by more than the wall's thickness, since it
        // then belongs to the other side.
        if (hi < 0.f || lo > length || gap > bestGap || gap < -WallThickness)
            continue;
        best = w.wall;
        bestGap = gap;
    }
    return best;
}

void BuildProps(const Game::Level::RoomLayout& layout, Engine::Transform& root,
                const std::vector<BuiltWall>& walls) {
    // Each prop with a model ends up in one of two groups that BatchStaticGeometry later merges:
    // attached to a wall, or marked as static geometry of the room.
    for (const auto& prop : layout.props) {
        GameObject& go = Child("Prop_" + prop.kind, root, prop.pose.position, prop.pose.yaw);
        const Content::Models::PropModel model = Content::Models::BuildProp(prop.kind, go.GetTransform());
        if (!model.root) {
            Engine::Log::Error("Room prop kind \"" + prop.kind +
                               "\" has no model; add it to the props or fix the layout");
            continue;
        }
        if (prop.obstacle) {
            go.SetLayer(Game::GameConstants::ObstacleLayer);
            auto& collider = go.AddComponent<Engine::BoxCollider>();
            // Only obstacles get a collider. It goes on the prop's object and not on the model, so
            // it is unaffected when a wall hides the model.
            collider.SetSize(model.size);
            collider.SetCenter(model.center);
        }
        // The model hides with its wall; the collider on `go` stays, as the wall's does.
        if (Game::Components::Wall* wall = WallOf(prop, model, walls))
            wall->AddAttached(*model.root); // merged with the wall's own geometry
        else
            go.AddComponent<Engine::Render::StaticGeometry>();
    }
}

// Builds the countdown disc: a dark backdrop with a green radial fill over it, on a canvas in
// world space.
Game::Components::ItemTimer& BuildTimer(GameObject& canvasObject) {
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas.Mode = Engine::UI::RenderMode::WorldSpace;
    auto& rect = canvasObject.AddComponent<Engine::UI::RectTransform>();
    // The canvas is 100 units wide and scaled by 0.26 / 100, so it measures 0.26 m across, twice
    // the disc's radius. Sizes inside it are in canvas units of 2.6 mm.
    rect.SetSizeDelta({100.f, 100.f});
    canvasObject.GetTransform().SetLocalScale(
        Vector3(TimerDiscRadius * 2.f / 100.f)); // 100 canvas units across

    GameObject& back = GameObject::Create("Back", &canvasObject.GetTransform());
    back.AddComponent<Engine::UI::RectTransform>().Stretch();
    auto& backImage = back.AddComponent<Engine::UI::Image>();
    backImage.SetSprite(Content::UI::DiscSprite);
    backImage.SetColor(Engine::Color(0.1f, 0.12f, 0.2f, 0.55f));
    backImage.SetRaycastTarget(false);

    GameObject& fill = GameObject::Create("Fill", &canvasObject.GetTransform());
    auto& fillRect = fill.AddComponent<Engine::UI::RectTransform>();
    fillRect.Stretch();
    // Insets the fill by 8 units, about 2 cm, so the backdrop shows as a rim around it.
    fillRect.SetOffsetMin({8.f, 8.f});
    fillRect.SetOffsetMax({-8.f, -8.f});
    auto& fillImage = fill.AddComponent<Engine::UI::Image>();
    fillImage.SetSprite(Content::UI::DiscSprite);
    fillImage.SetColor(Engine::Color::Hex(0x5BE37A));
    fillImage.SetFillMethod(Engine::UI::FillMethod::Radial360, Engine::UI::FillOrigin::Top);
    // Starts empty. The timer gets just this image, so the backdrop never changes with the time.
    fillImage.SetFillAmount(0.f);
    fillImage.SetRaycastTarget(false);

    auto& timer = canvasObject.AddComponent<Game::Components::ItemTimer>();
    timer.SetUp(fillImage);
    return timer;
}

// Adds an item with its solid collider, trigger volume, standing place, timer and loose parts,
// then hands references to them to its StealItem. A placement that cannot be built is logged and
// left out, and the rest of the room goes on.
void BuildItem(const Game::Level::RoomItemPlacement& placement, Engine::Transform& root) {
    const std::string name = Game::Level::PlacementName(placement);
    // Checked before any object is created, so there is nothing to undo on this way out.
    if (!Content::Models::HasItemModel(placement.type)) {
        Engine::Log::Error("Item kind " + Helpers::Utils::EnumToString(placement.type) +
                           " has no model; its placement " + name + " is left out of the room");
        return;
    }
    GameObject& itemObject = Child(name, root, placement.pose.position, placement.pose.yaw);
    Content::Models::ItemModel model = Content::Models::BuildItem(placement.type, itemObject.GetTransform());
    if (!model.root || model.renderers.empty()) {
        Engine::Log::Error("The model of " + name + " has no renderer; left out");
        // The item's object already exists here and has to be removed, or an empty item would stay
        // in the room.
        Engine::World::Current()->DestroyImmediate(itemObject);
        return;
    }

    // The item proper is solid; the trigger volume around it is on the item's root,
    // where its StealItem hears who comes near.
    model.root->SetLayer(Game::GameConstants::ObstacleLayer);
    auto& solid = model.root->AddComponent<Engine::BoxCollider>();
    solid.SetSize(model.size);
    solid.SetCenter(model.center);
    itemObject.SetLayer(Game::GameConstants::ItemTriggerLayer);
    // Kinematic, so physics does not push or drop the item. The body also makes the batching's
    // movement test reject renderers under this object, which keeps them separate.
    itemObject.AddComponent<Engine::Rigidbody>().SetKinematic(true);
    auto& trigger = itemObject.AddComponent<Engine::SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(TriggerRadiusFor(model.size));
    trigger.SetCenter(model.center);

    // Where the player stands: given, or in front of the item.
    const Game::Level::RoomPose stand = Game::Level::StealPoseOf(placement, model.wallMounted);
    const Engine::Vector3 standAt = stand.position;
    const float standYaw = stand.yaw;
    // A child of the item, but placed through the room's root in world space: the standing pose is
    // given relative to the room, and as a local pose the item's own position and yaw would be
    // added to it.
    GameObject& stealPosition = GameObject::Create("StealPosition", &itemObject.GetTransform());
    stealPosition.GetTransform().SetPositionAndRotation(
        root.TransformPoint(standAt), root.Rotation() * Engine::Math::Euler(0.f, standYaw, 0.f));

    GameObject& canvasObject = GameObject::Create("TimerCanvas", &itemObject.GetTransform());
    // Beside and above the item. A model 0.2 wide and 0.3 high, centred at y = 0.15, gets its disc
    // at x = 0.28 and y = 0.45.
    canvasObject.GetTransform().SetLocalPosition(
        {model.size.x * 0.5f + 0.18f, model.center.y + model.size.y * 0.5f + 0.15f, 0.f});
    Game::Components::ItemTimer& timer = BuildTimer(canvasObject);
    // The disc shows once the hand comes within a metre of the trigger's edge.
    canvasObject.AddComponent<Game::Components::TimerDisc>().SetUp(
        model.center, 0.5f * glm::length(model.size), TimerDiscRadius, TriggerRadiusFor(model.size) + 1.f);

    std::vector<Game::Components::StealItemRemainingPart*> parts;
    for (std::size_t i = 0; i < model.remainingParts.size(); ++i) {
        auto& part = model.remainingParts[i]->AddComponent<Game::Components::StealItemRemainingPart>();
        // The list of flags may be shorter than the list of parts; a part without a flag counts as
        // not leaving.
        part.SetUp(i < model.remainingPartLeavesOnRipOff.size() && model.remainingPartLeavesOnRipOff[i]);
        parts.push_back(&part);
    }

    // Filled in last, since it points to the canvas, timer, standing place and parts made above.
    // Those objects sit under the item, so they share its lifetime.
    StealItem::SetUpData data;
    data.type = placement.type;
    data.index = placement.index;
    data.gripOnly = model.gripOnly;
    data.stealPosition = &stealPosition.GetTransform();
    data.model = &model.root->GetTransform();
    data.handCanvas = canvasObject.GetComponent<Engine::UI::Canvas>();
    data.timer = &timer;
    data.renderers = model.renderers;
    data.outlineMaterials = Content::Models::OutlinedCopies(model, Engine::Color::White(), 9.f);
    data.remainingParts = parts;
    data.pointingOffset = model.center;
    Content::Steals::AddStealItem(itemObject, model, data);
}

} // namespace

// Half the largest side plus 0.3 m: an item of 0.2 by 0.3 by 0.1 gets 0.3 + 0.15 = 0.45. BuildItem
// uses the same value for the trigger and for the distance at which the disc shows, so a change
// here moves both.
float TriggerRadiusFor(const Engine::Vector3& size) {
    // Reached from just above or in front of the item; small enough that two
    // items on one desk keep their volumes apart.
    return 0.3f + 0.5f * std::max({size.x, size.y, size.z});
}

// The order here is the order of the templates that LoadRoomTemplates returns.
std::vector<std::string> RoomLayoutPaths() {
    return {"Rooms/classroom",   "Rooms/toilet", "Rooms/corridor",   "Rooms/principal_office",
            "Rooms/locker_room", "Rooms/gym",    "Rooms/parking_lot"};
}

// The room's root becomes a child of `parent`, and the room is returned by reference as a
// component of that root, so it lives as long as the object does.
Room& BuildRoom(const Game::Level::RoomLayout& layout, Engine::Transform* parent) {
    // Comes first because the item timers built below use DiscSprite.
    Content::UI::RegisterGameSprites();
    GameObject& rootObject = GameObject::Create(Helpers::Utils::EnumToString(layout.type), parent);
    Engine::Transform& root = rootObject.GetTransform();
    Room& room = rootObject.AddComponent<Room>();
    room.Type = layout.type;
    GameObject& start = Child("PlayerStart", root, layout.playerStart.position, layout.playerStart.yaw);
    room.PlayerStart = &start.GetTransform();

    BuildFloor(layout, root);
    // BuildWalls runs first, as its result is an argument. The list lasts until BuildProps
    // returns, which is enough: the walls themselves live in the room's tree.
    BuildProps(layout, root, BuildWalls(layout, root));
    for (const auto& placement : layout.items)
        BuildItem(placement, root);
    room.Cache();
    // Has to follow BuildProps: it merges what is attached to each wall at this moment, so a prop
    // attached later would keep its own renderers.
    BatchStaticGeometry(room);
    return room;
}

// A layout that is missing, unreadable or fails its checks is skipped and the others still load,
// so the result can be shorter than the list of paths, or empty.
std::vector<std::shared_ptr<const Game::Level::RoomTemplate>> LoadRoomTemplates() {
    std::vector<std::shared_ptr<const Game::Level::RoomTemplate>> templates;
    for (const std::string& path : RoomLayoutPaths()) {
        const auto text = Engine::Resources::LoadText(path);
        if (!text)
            continue; // the loader named the missing file
        std::string error;
        auto layout = Game::Level::ReadRoomLayout(*text, path, error);
        if (!layout) {
            Engine::Log::Error("Room layout unreadable: " + error);
            continue;
        }
        if (!RoomPassesChecks(*layout, path))
            continue;
        // The layout moves into shared, constant storage. The Build function holds a reference to
        // it, so it outlives this loop, and each room built from the template reads the same
        // unchanged data.
        auto shared = std::make_shared<const Game::Level::RoomLayout>(std::move(*layout));
        auto t = std::make_shared<Game::Level::RoomTemplate>();
        t->Type = shared->type;
        t->Build = [shared](Engine::Transform* parent) -> Room& { return BuildRoom(*shared, parent); };
        templates.push_back(std::move(t));
    }
    return templates;
}

} // namespace Content::Rooms
