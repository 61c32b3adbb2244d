#pragma once
// One configured level: a room kind and the items to make stealable. An
// element of the configuration's level list ("level_content_data").

#include "level/LevelItemData.h"
#include "level/RoomType.h"

#include <cstdint>
#include <vector>

namespace Game::Level {

struct LevelContentData {
    // Sort key of the entry ("level"); never matched against the player's level number.
    std::int32_t Level = 0;
    // Kind of room to build ("room_type", read leniently: an unknown name is None).
    ::Game::Level::RoomType RoomType = ::Game::Level::RoomType::None;
    // The items to activate, in order ("items").
    std::vector<LevelItemData> Items;
};

} // namespace Game::Level
