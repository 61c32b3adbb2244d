/*
 * Feeds presses into the world's InputSystem, choosing mouse or touch on each call. The choice
 * rests only on finger index and platform, so the Down, Move and Up of one press reach the same
 * device.
 */
#include "TouchDriver.h"

#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>

namespace HallPass {

TouchDriver::TouchDriver(Engine::World& world) : _world(world) {}

bool TouchDriver::AsMouse(int finger) const {
    return finger == 0 && !Engine::Platform::IsMobile();
}

void TouchDriver::Down(int finger, Engine::Vector2 p) {
    auto& input = Engine::InputSystem::Of(_world);
    if (AsMouse(finger)) {
        // Moved before the button goes down, so that the press lands at p and not where the
        // pointer last was.
        input.MouseMove(p);
        input.MouseButtonEvent(Engine::MouseButton::Left, true);
    } else {
        input.FingerDown(finger, p);
    }
}

void TouchDriver::Move(int finger, Engine::Vector2 p) {
    auto& input = Engine::InputSystem::Of(_world);
    if (AsMouse(finger))
        input.MouseMove(p);
    else
        input.FingerMove(finger, p);
}

void TouchDriver::Up(int finger, Engine::Vector2 p) {
    auto& input = Engine::InputSystem::Of(_world);
    if (AsMouse(finger)) {
        input.MouseMove(p);
        input.MouseButtonEvent(Engine::MouseButton::Left, false);
    } else {
        input.FingerUp(finger, p);
    }
}

void TouchDriver::Cancel(int finger) {
    auto& input = Engine::InputSystem::Of(_world);
    // With no position given, the mouse button is simply released where the pointer last was.
    if (AsMouse(finger))
        input.MouseButtonEvent(Engine::MouseButton::Left, false);
    else
        input.FingerCancel(finger);
}

} // namespace HallPass
