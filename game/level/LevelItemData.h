#pragma once
// One item a configured level asks for: its kind and the preferred placement.

#include "level/ItemType.h"

#include <cstdint>

namespace Game::Level {

struct LevelItemData {
    // Kind of item ("item_type", read leniently: an unknown name is None).
    ::Game::Level::ItemType ItemType = ::Game::Level::ItemType::None;
    // Which placement of this kind in the room is preferred ("index"), matched
    // against the placement's own index by the room set-up.
    std::int32_t Index = 0;
};

} // namespace Game::Level
