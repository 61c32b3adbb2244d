#pragma once
// TouchInteractor: the game's one source of touch input. Every frame (its
// Update) it reads the engine's touches and raises one event per touch by its
// phase, then looks for a four-way swipe of the first touch. TouchSimulator
// stands in with the mouse where there is no touch screen.
//
// When its events arrive: in the update phase of the frame, after the frame's
// input is known (so handlers may read the same touches from the engine).

#include "foundation/ZephEvent.h"
#include "gameplay/SwipeDirection.h"

#include <Engine/Core/Component.h>
#include <Engine/Input/Touch.h>
#include <vector>

namespace Engine {
class Container;
}

namespace TouchSystem {

class TouchInteractor : public Engine::Component {
public:
    // Creates the scene object "TouchInteractor" with the input component of the
    // platform (TouchInteractor on phones, TouchSimulator elsewhere), marks it to
    // survive scene loads when `dontDestroy`, and binds it as TouchInteractor in `container`.
    static TouchInteractor& InitializeTouchSystem(Engine::Container& container, bool dontDestroy);

    // Touches the engine reports this frame.
    virtual int TouchCount() const;
    // The engine's touch records of this frame, in the engine's order.
    virtual const std::vector<Engine::Touch>& Touches() const;
    virtual Engine::Touch GetTouch(int index) const;
    // Canceled for an index past the last touch, otherwise that touch's phase.
    Engine::TouchPhase GetTouchState(int index) const;
    // (0, 0) for an index past the last touch, otherwise that touch's position.
    virtual Engine::Vector2 GetTouchPosition(int index) const;

    Helpers::Utils::ZephEvents::ZephEvent<Engine::Touch> OnTouchBeginEvent;
    Helpers::Utils::ZephEvents::ZephEvent<Engine::Touch> OnTouchMovedEvent;
    Helpers::Utils::ZephEvents::ZephEvent<Engine::Touch> OnTouchStationaryEvent;
    Helpers::Utils::ZephEvents::ZephEvent<Engine::Touch> OnTouchEndedEvent;
    Helpers::Utils::ZephEvents::ZephEvent<Engine::Touch> OnTouchCanceledEvent;
    Helpers::Utils::ZephEvents::ZephEvent<SwipeDirection> OnSwipeEvent;

    // Swipe state, for the debug panel and tests.
    bool IsSwiping() const { return _isSwiping; }
    bool IsSwipeEnded() const { return _isSwipeEnded; }
    bool EventSend() const { return _eventSend; }

protected:
    void Awake() override;
    // Per-frame work: nothing at all without touches; else the touch events, then the swipe check.
    void Update() override;

    // Squared per-frame movement (pixels²) from which a movement counts as fast (default 80).
    static constexpr float FastMovementSqr = 80.f;

private:
    void TouchEvents(const std::vector<Engine::Touch>& touches);
    void SwipeEvents();
    void OnTouchBegin(const Engine::Touch& t) { OnTouchBeginEvent.SafeInvoke(t); }
    void OnTouchMoved(const Engine::Touch& t) { OnTouchMovedEvent.SafeInvoke(t); }
    void OnTouchStationary(const Engine::Touch& t) { OnTouchStationaryEvent.SafeInvoke(t); }
    void OnTouchEnded(const Engine::Touch& t) { OnTouchEndedEvent.SafeInvoke(t); }
    void OnTouchCanceled(const Engine::Touch& t) { OnTouchCanceledEvent.SafeInvoke(t); }

    bool _isSwiping = false;
    bool _isSwipeEnded = true;
    bool _eventSend = false;
    Engine::Vector2 _lastPosition{0.f};

protected:
    mutable std::vector<Engine::Touch> _touchBuffer; // the array Touches() hands out, reused
};

} // namespace TouchSystem
