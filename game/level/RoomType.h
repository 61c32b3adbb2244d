#pragma once
// The seven kinds of room a level can take place in.

#include "foundation/EnumNames.h"

#include <cstdint>

namespace Game::Level {

enum class RoomType : std::int32_t {
    None = 0, // no kind: what a name this build does not know reads as
    Classroom = 1,
    Toilet = 2,
    Corridor = 3,
    Principle = 4,
    LockerRoom = 5,
    Gym = 6,
    ParkingLot = 7,
};

} // namespace Game::Level

HALLPASS_ENUM_NAMES(Game::Level::RoomType, {Game::Level::RoomType::None, "None"},
                    {Game::Level::RoomType::Classroom, "Classroom"},
                    {Game::Level::RoomType::Toilet, "Toilet"}, {Game::Level::RoomType::Corridor, "Corridor"},
                    {Game::Level::RoomType::Principle, "Principle"},
                    {Game::Level::RoomType::LockerRoom, "LockerRoom"}, {Game::Level::RoomType::Gym, "Gym"},
                    {Game::Level::RoomType::ParkingLot, "ParkingLot"})
