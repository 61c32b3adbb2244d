#pragma once

#include "foundation/EnumNames.h"

namespace TouchSystem {

// A four-way swipe of the first touch.
enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

} // namespace TouchSystem

HALLPASS_ENUM_NAMES(TouchSystem::SwipeDirection, {TouchSystem::SwipeDirection::Up, "Up"},
                    {TouchSystem::SwipeDirection::Down, "Down"},
                    {TouchSystem::SwipeDirection::Right, "Right"},
                    {TouchSystem::SwipeDirection::Left, "Left"})
