/*
 * Judges a room layout against the sizes of the content's own models. CheckRoom hands the layout
 * to the shared checker with two lookups, one for prop kinds and one for item types, plus the
 * player's limits, and RoomPassesChecks turns the resulting faults into log lines and a yes or no.
 * Both lookups share one cache and build a model only when a check first asks for its size.
 */
#include "Rooms/RoomCheck.h"

#include "Models/Models.h"
#include "Rooms/RoomBuilder.h"
#include "gameplay/GameConstants.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <algorithm>
#include <map>
#include <memory>

namespace Content::Rooms {
namespace {

// Builds a model under a throw-away object, reads what `measure` takes from it, and removes it.
template <class Measure> auto Probe(Measure measure) {
    // The probe is destroyed before the result is returned, so `measure` must return plain values
    // and nothing that points into the model.
    Engine::GameObject& probe = Engine::GameObject::Create("ShapeProbe");
    auto result = measure(probe.GetTransform());
    Engine::World::Current()->DestroyImmediate(probe);
    return result;
}

struct Cache {
    // An empty optional is stored too, so an unknown kind is remembered and not looked up again.
    // The transparent std::less<> lets find take a string_view without making a string.
    std::map<std::string, std::optional<Game::Level::ShapeBox>, std::less<>> props;
    std::map<Game::Level::ItemType, std::optional<Game::Level::ItemShape>> items;
};

Game::Level::RoomShapes MeasureOnUse();

} // namespace

const Game::Level::RoomShapes& MeasuredShapes() {
    static const Game::Level::RoomShapes shapes = MeasureOnUse();
    return shapes;
}

namespace {

Game::Level::RoomShapes MeasureOnUse() {
    auto cache = std::make_shared<Cache>();
    Game::Level::RoomShapes shapes;
    // The lambda holds the cache by shared pointer, so it outlives this function and copies of the
    // lookup share the same measurements.
    shapes.prop = [cache](std::string_view kind) -> std::optional<Game::Level::ShapeBox> {
        if (auto it = cache->props.find(kind); it != cache->props.end())
            return it->second;
        const auto kinds = Models::PropKinds();
        std::optional<Game::Level::ShapeBox> box;
        // Only listed kinds reach BuildProp; another name from a layout yields an empty optional.
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            box = Probe([kind](Engine::Transform& parent) {
                const Models::PropModel model = Models::BuildProp(kind, parent);
                return Game::Level::ShapeBox{model.size, model.center};
            });
        return cache->props.emplace(std::string(kind), box).first->second;
    };
    shapes.item = [cache](Game::Level::ItemType type) -> std::optional<Game::Level::ItemShape> {
        if (auto it = cache->items.find(type); it != cache->items.end())
            return it->second;
        std::optional<Game::Level::ItemShape> shape;
        if (Models::HasItemModel(type))
            shape = Probe([type](Engine::Transform& parent) {
                const Models::ItemModel model = Models::BuildItem(type, parent);
                return Game::Level::ItemShape{
                    {model.size, model.center}, TriggerRadiusFor(model.size), model.wallMounted};
            });
        return cache->items.emplace(type, shape).first->second;
    };
    return shapes;
}

} // namespace

Game::Level::PlayerReach GamePlayerReach() {
    Game::Level::PlayerReach reach;
    // Only the two heights are set here; the other limits keep the defaults of PlayerReach.
    reach.minY = Game::GameConstants::PlayerMinY;
    reach.maxY = Game::GameConstants::PlayerMaxY;
    return reach;
}

std::vector<std::string> CheckRoom(const Game::Level::RoomLayout& layout, std::string_view name) {
    return Game::Level::CheckRoomLayout(layout, name, MeasuredShapes(), GamePlayerReach());
}

bool RoomPassesChecks(const Game::Level::RoomLayout& layout, std::string_view name) {
    const std::vector<std::string> faults = CheckRoom(layout, name);
    for (const std::string& fault : faults)
        Engine::Log::Error("Room layout unsound, left out: " + fault);
    return faults.empty();
}

} // namespace Content::Rooms
