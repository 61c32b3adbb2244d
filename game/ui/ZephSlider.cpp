#include "ui/ZephSlider.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Math.h>
#include <Engine/UI/RectTransform.h>

namespace Game::UI {

void ZephSlider::Measure() {
    if (!_rectTransform) {
        _rectTransform = GetGameObject().GetComponent<Engine::UI::RectTransform>();
        if (!_rectTransform)
            _rectTransform = &GetGameObject().AddComponent<Engine::UI::RectTransform>();
    }
    Engine::UI::RectTransform& r = *_rectTransform;
    r.SetOffsetMax({0.f, r.OffsetMax().y});
    _sliderWidth = r.GetRect().width;
}

void ZephSlider::SetValue(float value) {
    Measure();
    value = Engine::Math::Clamp01(value);
    GetGameObject().SetActive(value > 0.f);
    Engine::UI::RectTransform& r = *_rectTransform;
    r.SetOffsetMax({-(1.f - value) * _sliderWidth, r.OffsetMax().y});
    _value = value;
    if (OnValueChanged)
        OnValueChanged(value);
}

} // namespace Game::UI
