/*
 * Keeps one touch record up to date from the left mouse button and passes it through the base
 * class's event and swipe logic. Update must refresh the record before the base Update reads it,
 * and LateUpdate resets the phase once the frame's updates are done.
 */
#include "gameplay/TouchSimulator.h"

#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>

namespace TouchSystem {

using Engine::Touch;
using Engine::TouchPhase;

const std::vector<Touch>& TouchSimulator::Touches() const {
    _touchBuffer.assign(1, _tempTouch);
    return _touchBuffer;
}

Touch TouchSimulator::GetTouch(int) const {
    return _tempTouch;
}

Engine::Vector2 TouchSimulator::GetTouchPosition(int) const {
    // Follows the mouse even with no button held, unlike the stored record.
    return Engine::InputSystem::Of(GetWorld()).MousePosition();
}

void TouchSimulator::Start() {
    _tempTouch = Touch{0, {0, 0}, {0, 0}, TouchPhase::Canceled};
}

void TouchSimulator::Update() {
    SimulateTouch();
    TouchInteractor::Update();
}

void TouchSimulator::LateUpdate() {
    _tempTouch.phase = TouchPhase::Canceled;
}

void TouchSimulator::SimulateTouch() {
    const Engine::InputSystem& input = Engine::InputSystem::Of(GetWorld());
    const Engine::Vector2 m = input.MousePosition();
    if (input.MouseDownThisFrame(Engine::MouseButton::Left)) {
        // A press is tested first, so it wins if a release falls in the same frame.
        _tempTouch.phase = TouchPhase::Began;
        _tempTouch.position = m;
        _tempTouch.deltaPosition = {0, 0};
    } else if (input.MouseUpThisFrame(Engine::MouseButton::Left)) {
        _tempTouch.phase = TouchPhase::Ended;
        _tempTouch.position = m;
        // The zero delta counts as slow, so the swipe check of this frame clears its flags.
        _tempTouch.deltaPosition = {0, 0};
    } else if (input.MouseHeld(Engine::MouseButton::Left)) {
        _tempTouch.phase = TouchPhase::Moved;
        // Must come before the position is overwritten, or the delta would be zero. From (100, 50)
        // to (112, 47) it is (12, -3).
        _tempTouch.deltaPosition = m - _tempTouch.position;
        _tempTouch.position = m;
    }
}

} // namespace TouchSystem
