/*
 * Turns a JSON document into a checked RoomLayout, or into a message saying what is wrong with it.
 * ReadRoomLayout goes through the members in order and hands their values to small readers, which
 * convert them or throw LayoutError with the path of the faulty member, such as
 * "name.walls[2].from must be [x, z]". The catches at its end turn that exception, or one from the
 * JSON library, into the error text. Size and wall height are read before any point, because
 * InsideRoom measures points against them. Optional members that are absent keep the defaults of
 * RoomLayout.
 */
#include "data/RoomLayout.h"

#include "foundation/EnumNames.h"

#include <Engine/Core/NumberText.h>
#include <Engine/Storage/JsonLimits.h>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Game::Level {
namespace {

using nlohmann::json;

// Carries a finished message from any depth of the readers up to ReadRoomLayout. Its own type
// keeps it apart from the JSON library's exceptions, whose messages still need the document name
// put in front.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into `object`, so it is valid as long as the parsed document is. When
// `object` is not a JSON object, find gives end(), so the report speaks of a missing member rather
// than of a wrong type.
const json& Member(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end())
        throw LayoutError(where + ": \"" + key + "\" is missing");
    return *it;
}

std::string Text(double v) {
    return Engine::ShortestText(v);
}

// Reads coordinates and yaw. The range is tested on the double, before narrowing, so the cast to
// float cannot overflow.
float Number(const json& value, const std::string& where) {
    if (!value.is_number())
        throw LayoutError(where + " must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::abs(v) > RoomLimits::MaximumCoordinate)
        throw LayoutError(where + " must be a number within " + Text(RoomLimits::MaximumCoordinate));
    return static_cast<float>(v);
}

// A number within [low, high].
float Bounded(const json& value, float low, float high, const std::string& where) {
    if (!value.is_number())
        throw LayoutError(where + " must be a number");
    const double v = value.get<double>();
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, is refused
    // too.
    if (!(v >= low && v <= high))
        throw LayoutError(where + " must lie within " + Text(low) + " and " + Text(high) + ", not " +
                          Text(v));
    return static_cast<float>(v);
}

// The list under `key` (absent: empty), of at most `maximum` entries.
const json* List(const json& root, const char* key, std::size_t maximum, const std::string& doc) {
    // Null stands for an absent key, so a caller tests the pointer or makes sure of the key
    // beforehand. The pointer leads into `root` and must not outlive it.
    auto it = root.find(key);
    if (it == root.end())
        return nullptr;
    if (!it->is_array())
        throw LayoutError(doc + "." + key + " must be a list");
    if (it->size() > maximum)
        throw LayoutError(doc + "." + key + " has " + std::to_string(it->size()) + " entries, more than " +
                          std::to_string(maximum));
    return &*it;
}

// Every point of the room lies on its floor, give or take a margin for things
// fixed to the outside of a wall; far-off points mean a broken document.
void InsideRoom(const RoomLayout& layout, Engine::Vector3 p, const std::string& where) {
    // The floor is centred on the origin, so half the size is the distance to its edge. A 10 by 14
    // room with 3 m walls accepts x within 15, z within 17 and y from -10 to 13.
    const float x = 0.5f * layout.size.x + RoomLimits::Margin;
    const float z = 0.5f * layout.size.y + RoomLimits::Margin;
    if (std::abs(p.x) > x || std::abs(p.z) > z || p.y < -RoomLimits::Margin ||
        p.y > layout.wallHeight + RoomLimits::Margin)
        throw LayoutError(where + " lies outside the room");
}

Engine::Vector2 Vec2(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2)
        throw LayoutError(where + " must be [x, z]");
    return {Number(value[0], where), Number(value[1], where)};
}

Engine::Vector3 Vec3(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3)
        throw LayoutError(where + " must be [x, y, z]");
    return {Number(value[0], where), Number(value[1], where), Number(value[2], where)};
}

Engine::Color ColorOf(const json& value, const std::string& where) {
    if (!value.is_string())
        throw LayoutError(where + " must be a colour \"#RRGGBB\"");
    const std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#')
        throw LayoutError(where + " must be a colour \"#RRGGBB\", not \"" + text + "\"");
    std::size_t used = 0;
    unsigned rgb = 0;
    try {
        // stoul stops quietly at the first character that is no hex digit, so `used` has to be
        // compared with the six characters expected: "#12G456" gives 2 and is refused. With no
        // digit at all it throws, which the handler turns into the same refusal.
        rgb = static_cast<unsigned>(std::stoul(text.substr(1), &used, 16));
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != 6)
        throw LayoutError(where + " must be a colour \"#RRGGBB\", not \"" + text + "\"");
    return Engine::Color::Hex(rgb);
}

// Reads "position" and "yaw" from any object and ignores its other members, so a prop or an item
// can be passed whole. The position is required; an absent yaw stays 0.
RoomPose Pose(const json& value, const std::string& where) {
    if (!value.is_object())
        throw LayoutError(where + " must be an object with \"position\" and \"yaw\"");
    RoomPose pose;
    pose.position = Vec3(Member(value, "position", where), where + ".position");
    if (auto it = value.find("yaw"); it != value.end())
        pose.yaw = Number(*it, where + ".yaw");
    return pose;
}

template <class E> E EnumOf(const json& value, const std::string& where) {
    if (!value.is_string())
        throw LayoutError(where + " must be a name");
    auto e = Helpers::Utils::EnumFromName<E>(value.get<std::string>());
    // The enumerator with value 0 is refused like an unknown name, so a document cannot spell out
    // the "None" that marks an unset type.
    if (!e || static_cast<int>(*e) == 0)
        throw LayoutError(where + ": unknown name \"" + value.get<std::string>() + "\"");
    return *e;
}

} // namespace

// `error` is written on failure and left as it was on success, so the returned optional tells the
// outcome, not the text. A fault in a late member discards everything read before it.
std::optional<RoomLayout> ReadRoomLayout(std::string_view text, std::string_view name, std::string& error) {
    const std::string doc(name);
    try {
        // Runs before the parser, so a text that breaks these limits is never parsed.
        if (std::optional<std::string> why = Engine::Storage::JsonLimits::Check(text))
            throw LayoutError(doc + ": " + *why);
        const json root = json::parse(text.begin(), text.end());
        if (!root.is_object())
            throw LayoutError(doc + ": the layout must be a JSON object");
        RoomLayout layout;
        layout.type = EnumOf<RoomType>(Member(root, "type", doc), doc + ".type");
        if (auto it = root.find("size"); it != root.end()) {
            if (!it->is_array() || it->size() != 2)
                throw LayoutError(doc + ".size must be [x, z]");
            layout.size = {
                Bounded((*it)[0], RoomLimits::MinimumSize, RoomLimits::MaximumSize, doc + ".size"),
                Bounded((*it)[1], RoomLimits::MinimumSize, RoomLimits::MaximumSize, doc + ".size")};
        }
        if (auto it = root.find("wall_height"); it != root.end())
            layout.wallHeight =
                Bounded(*it, RoomLimits::MinimumSize, RoomLimits::MaximumWallHeight, doc + ".wall_height");
        if (auto it = root.find("floor_color"); it != root.end())
            layout.floorColor = ColorOf(*it, doc + ".floor_color");
        if (auto it = root.find("wall_color"); it != root.end())
            layout.wallColor = ColorOf(*it, doc + ".wall_color");
        if (auto it = root.find("floor_pattern"); it != root.end()) {
            // The comparison is exact, so "checker" is refused.
            if (!it->is_string() || (*it != "Checker" && *it != "Planks" && *it != "Plain"))
                throw LayoutError(doc + ".floor_pattern must be \"Checker\", \"Planks\" or \"Plain\"");
            layout.floorPattern = it->get<std::string>();
        }
        if (auto it = root.find("wall_tiles"); it != root.end())
            layout.wallTiles = ColorOf(*it, doc + ".wall_tiles");
        if (auto it = root.find("fence"); it != root.end()) {
            if (!it->is_boolean())
                throw LayoutError(doc + ".fence must be true or false");
            layout.fence = it->get<bool>();
        }
        layout.playerStart = Pose(Member(root, "player_start", doc), doc + ".player_start");
        // Needs the final size and wall height, whether read above or left at their defaults.
        InsideRoom(layout, layout.playerStart.position, doc + ".player_start");

        if (const json* it = List(root, "walls", RoomLimits::MaximumWalls, doc)) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string where = doc + ".walls[" + std::to_string(i) + "]";
                const json& w = (*it)[i];
                RoomWall wall;
                // The index keeps unnamed walls apart in later messages: the fourth entry becomes
                // "Wall3". An entry that is no object makes value() throw the library's own
                // exception, which is caught below.
                wall.name = w.value("name", "Wall" + std::to_string(i));
                wall.from = Vec2(Member(w, "from", where), where + ".from");
                wall.to = Vec2(Member(w, "to", where), where + ".to");
                // Wall ends are floor points whose second component is z, so they are lifted to
                // height 0 for the test.
                InsideRoom(layout, {wall.from.x, 0.f, wall.from.y}, where + ".from");
                InsideRoom(layout, {wall.to.x, 0.f, wall.to.y}, where + ".to");
                wall.transparent = w.value("transparent", false);
                layout.walls.push_back(std::move(wall));
            }
        }
        if (const json* it = List(root, "props", RoomLimits::MaximumProps, doc)) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string where = doc + ".props[" + std::to_string(i) + "]";
                const json& p = (*it)[i];
                RoomProp prop;
                const json& kind = Member(p, "kind", where);
                if (!kind.is_string())
                    throw LayoutError(where + ".kind must be a name");
                prop.kind = kind.get<std::string>();
                // The pose members stand beside "kind" in the same object, hence the whole entry
                // is passed.
                prop.pose = Pose(p, where);
                InsideRoom(layout, prop.pose.position, where);
                prop.obstacle = p.value("obstacle", true);
                layout.props.push_back(std::move(prop));
            }
        }
        // Called for its check alone: "items" is required, and once the key is known to exist List
        // cannot return null, so the dereference below is valid. An empty list is accepted.
        Member(root, "items", doc);
        const json& items = *List(root, "items", RoomLimits::MaximumItems, doc);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = doc + ".items[" + std::to_string(i) + "]";
            const json& p = items[i];
            RoomItemPlacement item;
            item.type = EnumOf<ItemType>(Member(p, "type", where), where + ".type");
            const json& index = Member(p, "index", where);
            // A number written as 2.0 is parsed as floating point and refused here, even though
            // its value is whole.
            if (!index.is_number_integer())
                throw LayoutError(where + ".index must be a whole number");
            item.index = index.get<int>();
            item.pose = Pose(p, where);
            InsideRoom(layout, item.pose.position, where);
            // When absent, the optional stays empty, and StealPoseOf later works out a position
            // from the item's pose.
            if (auto sp = p.find("steal_position"); sp != p.end()) {
                item.stealPosition = Pose(*sp, where + ".steal_position");
                InsideRoom(layout, item.stealPosition->position, where + ".steal_position");
            }
            layout.items.push_back(std::move(item));
        }
        return layout;
    } catch (const LayoutError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        // Library messages do not know the document, so its name is added; LayoutError texts
        // already begin with it.
        error = doc + ": " + e.what();
    }
    return std::nullopt;
}

} // namespace Game::Level
