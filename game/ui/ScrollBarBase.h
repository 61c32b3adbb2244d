#pragma once
// ScrollBarBase: a draggable handle on a track (this component's rectangle).
// The value 0..1 runs from the track's upper-right corner to its lower-left.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/UI/EventHandlers.h>
#include <functional>

namespace Engine::UI {
class RectTransform;
}

namespace Game::UI {

class ScrollBarBase : public Engine::Component, public Engine::UI::IDragHandler {
public:
    void SetHandle(Engine::UI::RectTransform& handle) { _scrollbarHandler = &handle; }
    float Value() const { return _value; }
    // Clamped to 0..1; moves the handle.
    void SetValue(float value);
    // Called with the value after a drag moved it.
    std::function<void(float)> OnValueChanged;

    void OnDrag(Engine::UI::PointerEventData& eventData) override;

private:
    void UpdateCorners();
    void UpdateHandle();

    Engine::Ref<Engine::UI::RectTransform> _scrollbarHandler;
    float _value = 0.f;
    Engine::Vector3 _topPoint{0.f};
    Engine::Vector3 _bottomPoint{0.f};
};

} // namespace Game::UI
