/*
 * Runs an on/off switch. A tap on the ButtonBase of the same object goes through SetState, which
 * stores the new state, reports it and then moves and tints the parts; other code can call
 * SetState directly, with `invokeEvent` false to change the switch silently.
 */
#include "ui/ToggleBase.h"

#include "foundation/LogManager.h"
#include "ui/ButtonBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/UITweens.h>

namespace Game::UI {

void ToggleBase::Setup(const Parts& p) {
    _onTransform = p.onTransform;
    _offTransform = p.offTransform;
    _toggleObject = p.toggleObject;
    _toggleTypeImage = p.toggleTypeImage;
    _activeColor = p.activeColor;
    _disableColor = p.disableColor;
}

void ToggleBase::Awake() {
    ButtonBase* button = GetGameObject().GetComponent<ButtonBase>();
    if (!button) {
        LogSystem::LogManager::LogError(
            this, "No ButtonBase on the toggle's object; add one so that taps reach it");
        return;
    }
    button->OnClickEvent += {this, [this] { SetState(!State(), 1.f, true); }};
}

void ToggleBase::SetState(bool state, float time, bool invokeEvent) {
    // Stored before the callback runs, so a listener that asks State() already gets the new value.
    _state = state;
    if (invokeEvent && OnStateChanged)
        OnStateChanged(state);
    // Ends the previous slide, or two quick taps would have two tweens pulling the knob to
    // opposite marks.
    _sequence.Kill();
    Engine::UI::Image* knob = _toggleObject.Get();
    Engine::Transform* mark = (state ? _onTransform : _offTransform).Get();
    Engine::UI::Image* icon = _toggleTypeImage.Get();
    const Engine::Color color = state ? _activeColor : _disableColor;
    const float duration = time * 0.2f;
    // A time of zero or less applies the final look without a tween.
    if (duration <= 0.f) {
        if (knob && mark)
            knob->GetTransform().SetPosition(mark->Position());
        if (knob)
            knob->SetColor(color);
        if (icon)
            icon->SetColor(color);
        return;
    }
    _sequence = Engine::Tweens::Sequence().SetUpdate(true);
    if (knob && mark)
        _sequence.Join(Engine::Tweens::Move(knob->GetTransform(), mark->Position(), duration));
    if (knob)
        _sequence.Join(Engine::Tweens::ColorTo(*knob, color, duration));
    if (icon)
        _sequence.Join(Engine::Tweens::ColorTo(*icon, color, duration));
}

} // namespace Game::UI
