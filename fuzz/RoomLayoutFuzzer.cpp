// The room layout reader on arbitrary text. Property: a layout it accepts
// keeps every bound the level load relies on (finite numbers, a bounded floor,
// bounded counts, every point near the floor).

#include "FuzzSupport.h"
#include "data/RoomLayout.h"

#include <cmath>
#include <cstdint>

namespace {

using Game::Level::RoomLimits;

// The floor is taken as centred on the origin, with size.y as its depth along z. A floor 10 wide
// therefore accepts x from -5 to 5, widened by Margin on both sides. Height runs from Margin below
// the floor to Margin above the walls.
bool Near(const Game::Level::RoomLayout& layout, const Engine::Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           std::abs(p.x) <= 0.5f * layout.size.x + RoomLimits::Margin &&
           std::abs(p.z) <= 0.5f * layout.size.y + RoomLimits::Margin && p.y >= -RoomLimits::Margin &&
           p.y <= layout.wallHeight + RoomLimits::Margin;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto layout = Game::Level::ReadRoomLayout(Fuzz::Text(data, size), "Rooms/fuzz", error);
    // Refusing the text is a normal outcome for arbitrary input; only a refusal without a reason
    // fails.
    if (!layout) {
        Fuzz::Require(!error.empty(), "a refused layout says why");
        return 0;
    }
    // Size and wall height come first because Near derives its limits from them. A NaN fails these
    // comparisons too, so the later checks work with finite limits.
    Fuzz::Require(layout->size.x >= RoomLimits::MinimumSize && layout->size.x <= RoomLimits::MaximumSize &&
                      layout->size.y >= RoomLimits::MinimumSize && layout->size.y <= RoomLimits::MaximumSize,
                  "the floor is bounded");
    Fuzz::Require(layout->wallHeight >= RoomLimits::MinimumSize &&
                      layout->wallHeight <= RoomLimits::MaximumWallHeight,
                  "the walls are bounded");
    Fuzz::Require(layout->walls.size() <= RoomLimits::MaximumWalls &&
                      layout->props.size() <= RoomLimits::MaximumProps &&
                      layout->items.size() <= RoomLimits::MaximumItems,
                  "the counts are bounded");
    Fuzz::Require(Near(*layout, layout->playerStart.position), "the start is on the floor");
    for (const auto& prop : layout->props)
        Fuzz::Require(Near(*layout, prop.pose.position) && std::isfinite(prop.pose.yaw),
                      "props are on the floor");
    for (const auto& item : layout->items) {
        Fuzz::Require(Near(*layout, item.pose.position) && std::isfinite(item.pose.yaw),
                      "items are on the floor");
        // The steal position is optional, and only its position is checked, not its yaw.
        if (item.stealPosition)
            Fuzz::Require(Near(*layout, item.stealPosition->position), "steal positions are on the floor");
    }
    // Wall ends are flat points whose y is the depth, so it goes into z and the height is given as
    // 0.
    for (const auto& wall : layout->walls)
        Fuzz::Require(Near(*layout, {wall.from.x, 0.f, wall.from.y}) &&
                          Near(*layout, {wall.to.x, 0.f, wall.to.y}),
                      "walls stand on the floor");
    return 0;
}
