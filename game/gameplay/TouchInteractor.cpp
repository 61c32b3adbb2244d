/*
 * Raises an event for each touch of the frame, then checks the first touch for a swipe. Update
 * drives both steps: TouchEvents runs first and may set _isSwipeEnded, which SwipeEvents needs
 * before it looks at any movement. The swipe flags live on between frames, so a swipe is raised
 * once and the next one has to wait until a touch ends or is cancelled. The virtual getters let
 * TouchSimulator supply its own touch to the same logic.
 */
#include "gameplay/TouchInteractor.h"

#include "gameplay/TouchSimulator.h"

#include <Engine/Composition/Container.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <cmath>
#include <stdexcept>
#include <string>

namespace TouchSystem {

using Engine::Touch;
using Engine::TouchPhase;

TouchInteractor& TouchInteractor::InitializeTouchSystem(Engine::Container& container, bool dontDestroy) {
    // The choice is made once, when the object is created. Binding under the base type lets users
    // of the container work with either component.
    const bool touchScreen = Engine::Platform::IsMobile();
    Engine::GameObject& go = Engine::GameObject::Create("TouchInteractor");
    TouchInteractor& input =
        touchScreen ? go.AddComponent<TouchInteractor>() : go.AddComponent<TouchSimulator>();
    if (dontDestroy)
        go.GetWorld().DontDestroyOnLoad(go);
    container.BindInstance<TouchInteractor>(input);
    return input;
}

void TouchInteractor::Awake() {
    Engine::InputSystem::Of(GetWorld()).SetMultiTouchEnabled(true);
}

int TouchInteractor::TouchCount() const {
    return Engine::InputSystem::Of(GetWorld()).TouchCount();
}

const std::vector<Touch>& TouchInteractor::Touches() const {
    const auto touches = Engine::InputSystem::Of(GetWorld()).Touches();
    // The returned reference points at this shared buffer, so the next call replaces what an
    // earlier caller sees.
    _touchBuffer.assign(touches.begin(), touches.end());
    return _touchBuffer;
}

Touch TouchInteractor::GetTouch(int index) const {
    const auto touches = Engine::InputSystem::Of(GetWorld()).Touches();
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        throw std::out_of_range("TouchInteractor.GetTouch: no touch " + std::to_string(index));
    return touches[static_cast<std::size_t>(index)];
}

TouchPhase TouchInteractor::GetTouchState(int index) const {
    // Only the upper end is tested here; a negative index goes on to GetTouch, which throws in
    // this class.
    if (index > TouchCount() - 1)
        return TouchPhase::Canceled;
    return GetTouch(index).phase;
}

Engine::Vector2 TouchInteractor::GetTouchPosition(int index) const {
    if (index > TouchCount() - 1)
        return {0.f, 0.f};
    return GetTouch(index).position;
}

void TouchInteractor::Update() {
    // SwipeEvents reads touch 0, and GetTouch would throw if there were none. The swipe flags keep
    // their values through such frames.
    if (TouchCount() == 0)
        return;
    TouchEvents(Touches());
    SwipeEvents();
}

void TouchInteractor::TouchEvents(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            OnTouchBegin(t);
            break;
        case TouchPhase::Moved:
            OnTouchMoved(t);
            break;
        case TouchPhase::Stationary:
            OnTouchStationary(t);
            break;
        case TouchPhase::Ended:
            // Set before the event, so a handler that asks IsSwipeEnded already gets true. The end
            // of any touch counts, not just the first one's.
            _isSwipeEnded = true;
            OnTouchEnded(t);
            break;
        case TouchPhase::Canceled:
            _isSwipeEnded = true;
            OnTouchCanceled(t);
            break;
        default:
            throw std::out_of_range("TouchInteractor: touch phase " +
                                    std::to_string(static_cast<int>(t.phase)) +
                                    " is not one of Began, Moved, Stationary, Ended, Canceled");
        }
    }
}

void TouchInteractor::SwipeEvents() {
    if (!_isSwipeEnded)
        return;
    const Touch touch = GetTouch(0);
    const Engine::Vector2 delta = touch.deltaPosition;
    // Compares squares to avoid a root. A delta of (8, 4) gives 80 and is fast, while (8, 3) gives
    // 73, which is slow and rearms the detection.
    if (delta.x * delta.x + delta.y * delta.y < FastMovementSqr) {
        _eventSend = false;
        _isSwiping = false;
        return;
    }
    if (!_isSwiping) {
        _isSwiping = true;
        // The first fast frame only marks the starting point; the direction is taken from a later
        // fast frame.
        _lastPosition = touch.position;
        return;
    }
    if (_eventSend)
        return;
    const Engine::Vector2 d = touch.position - _lastPosition;
    SwipeDirection direction;
    // The larger axis wins and a tie counts as vertical. From (100, 200) to (112, 205), d is (12,
    // 5), which gives Right.
    if (std::fabs(d.x) > std::fabs(d.y))
        direction = d.x > 0.f ? SwipeDirection::Right : SwipeDirection::Left;
    else
        direction = d.y > 0.f ? SwipeDirection::Up : SwipeDirection::Down;
    OnSwipeEvent.SafeInvoke(direction);
    // Closes the check at the top until a touch ends, so one long drag gives a single swipe.
    _isSwipeEnded = false;
    _eventSend = true;
}

} // namespace TouchSystem
