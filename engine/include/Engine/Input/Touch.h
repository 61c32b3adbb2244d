#pragma once
// One finger on the screen as the game reads it in a frame.

#include <Engine/Core/Math.h>
#include <cstdint>

namespace Engine {

enum class TouchPhase : std::uint8_t {
    Began = 0,      // the finger came down this frame
    Moved = 1,      // it moved since the previous frame
    Stationary = 2, // it is down and did not move this frame
    Ended = 3,      // it was lifted this frame
    Canceled = 4,   // the system took it away (or the simulator's idle record)
};

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};      // pixels from the lower-left corner of the screen
    Vector2 deltaPosition{0.f}; // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
