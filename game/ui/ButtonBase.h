#pragma once
// ButtonBase: the game's button. A press scales its AnimationObject down to
// 0.9 over 0.2 s; a click selects it in the event system (ignoring every
// button until the next press begins), ticks the haptics and raises
// OnClickEvent. A disabled button reports clicks through OnClickNotEnable only.
// Pointer events arrive in the input phase of the frame (see Engine's
// EventHandlers.h); the tweens run on unscaled time.

#include "foundation/ZephEvent.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/EventHandlers.h>

namespace Engine {
class Transform;
}

namespace Game::UI {

class ButtonBase : public Engine::Component,
                   public Engine::UI::IPointerClickHandler,
                   public Engine::UI::IPointerEnterHandler,
                   public Engine::UI::IPointerExitHandler,
                   public Engine::UI::IPointerDownHandler {
public:
    Helpers::Utils::ZephEvents::ZephEvent<> OnClickEvent;
    Helpers::Utils::ZephEvents::ZephEvent<> OnClickNotEnable;
    Helpers::Utils::ZephEvents::ZephEvent<> OnPointerEnterEvent;
    Helpers::Utils::ZephEvents::ZephEvent<> OnPointerExitEvent;
    Helpers::Utils::ZephEvents::ZephEvent<> OnPointerDownEvent;

    // Scaled while pressed; may be empty (then nothing scales).
    Engine::Ref<Engine::Transform> AnimationObject;
    // Default true; false ignores presses and reports clicks through OnClickNotEnable.
    bool Enable = true;

    bool IsPressed() const { return _isPressed; }

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

    // The rest scale; a zero rest scale is taken as 1 (and stored).
    float FirstScale();
    static bool EventSystemHasSelection();

    // Seconds of unscaled time of the press and release scale tweens (0.2).
    static constexpr float PressDuration = 0.2f;
    static constexpr float PressedScale = 0.9f; // factor on the rest scale while pressed

private:
    void ScaleTo(float scale);

    bool _isPressed = false;
    Engine::Tween _tween;
    float _firstScale = 1.f;
};

} // namespace Game::UI
