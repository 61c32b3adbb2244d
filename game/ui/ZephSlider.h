#pragma once
// ZephSlider: the fill of a bar (loading bar, progress). Its rectangle spans
// the bar; a value cuts its right edge back to that share of the width, and a
// value of 0 hides the fill.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <functional>

namespace Engine::UI {
class RectTransform;
}

namespace Game::UI {

class ZephSlider : public Engine::Component {
public:
    // Clamped to 0..1; called with the clamped value.
    void SetValue(float value);
    float GetValue() const { return _value; }
    std::function<void(float)> OnValueChanged;
    float SliderWidth() const { return _sliderWidth; }

private:
    void Measure();

    float _sliderWidth = 0.f; // canvas units: the full width
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    float _value = 0.f;
};

} // namespace Game::UI
