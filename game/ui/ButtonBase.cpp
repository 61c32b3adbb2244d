/*
 * Turns pointer events into scale tweens and button events, tied together by _isPressed: entering
 * sets it and shrinks the object, while leaving or clicking clears it and restores the size. An
 * accepted click selects this object in the event system, and enter, exit and click are ignored as
 * long as a selection stands. Pointer down checks only Enable.
 */
#include "ui/ButtonBase.h"

#include "services/AudioManager.h"
#include "services/HapticManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/EventSystem.h>

namespace Game::UI {

bool ButtonBase::EventSystemHasSelection() {
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    return events && events->HasSelection();
}

float ButtonBase::FirstScale() {
    if (_firstScale == 0.f)
        _firstScale = 1.f;
    return _firstScale;
}

// Callers kill _tween first, so two tweens never pull the scale in different directions.
void ButtonBase::ScaleTo(float scale) {
    if (Engine::Transform* t = AnimationObject.Get())
        _tween = Engine::Tweens::Scale(*t, scale, PressDuration).SetUpdate(true);
}

void ButtonBase::Start() {
    _firstScale = 1.f;
}

void ButtonBase::OnDisable() {
    _tween.Kill();
}

void ButtonBase::OnPointerDown(Engine::UI::PointerEventData&) {
    if (Enable)
        OnPointerDownEvent.SafeInvoke();
}

void ButtonBase::OnPointerEnter(Engine::UI::PointerEventData&) {
    if (EventSystemHasSelection() || !Enable)
        return;
    OnPointerEnterEvent.SafeInvoke();
    _isPressed = true;
    _tween.Kill();
    ScaleTo(PressedScale * FirstScale());
}

void ButtonBase::OnPointerExit(Engine::UI::PointerEventData&) {
    if (EventSystemHasSelection())
        return;
    OnPointerExitEvent.SafeInvoke();
    // Enable is not checked here: a button switched off while pressed must still return to its
    // rest scale.
    if (_isPressed) {
        _isPressed = false;
        _tween.Kill();
        ScaleTo(FirstScale());
    }
}

void ButtonBase::OnPointerClick(Engine::UI::PointerEventData&) {
    if (EventSystemHasSelection())
        return;
    if (!Enable) {
        OnClickNotEnable.SafeInvoke();
        return;
    }
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current())
        events->SetSelectedGameObject(&GetGameObject());
    // The selection just made blocks OnPointerExit, so without this release the button would stay
    // at 0.9.
    if (_isPressed) {
        _isPressed = false;
        _tween.Kill();
        ScaleTo(FirstScale());
    }
    Game::Managers::HapticManager::Selection();
    Game::Managers::AudioManager::PlayEffect(Game::Managers::AudioType::Tap);
    OnClickEvent.SafeInvoke();
}

} // namespace Game::UI
