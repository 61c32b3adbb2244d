#pragma once

#include "foundation/EnumNames.h"

#include <cstdint>

namespace Game::Views {

// The gestures the tutorial overlay can show.
enum class TutorialType : std::int32_t {
    Tap = 0,
    TapAndHold = 1,
    HoldAndDrag = 2,
    SwipeLeft = 3,
    SwipeRight = 4,
    SwipeUp = 5,
    InvisibleJoystick = 6,
    Circle = 7,
    DragLeftRight = 8,
};

} // namespace Game::Views

HALLPASS_ENUM_NAMES(Game::Views::TutorialType, {Game::Views::TutorialType::Tap, "Tap"},
                    {Game::Views::TutorialType::TapAndHold, "TapAndHold"},
                    {Game::Views::TutorialType::HoldAndDrag, "HoldAndDrag"},
                    {Game::Views::TutorialType::SwipeLeft, "SwipeLeft"},
                    {Game::Views::TutorialType::SwipeRight, "SwipeRight"},
                    {Game::Views::TutorialType::SwipeUp, "SwipeUp"},
                    {Game::Views::TutorialType::InvisibleJoystick, "InvisibleJoystick"},
                    {Game::Views::TutorialType::Circle, "Circle"},
                    {Game::Views::TutorialType::DragLeftRight, "DragLeftRight"})
