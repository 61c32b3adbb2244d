#pragma once
// A UI image: a tinted rectangle, optionally showing a sprite, optionally filled
// only in part (timers, bars).

#include <Engine/UI/Graphic.h>
#include <string>

namespace Engine::UI {

enum class FillMethod { None, Vertical, Horizontal, Radial360 };
enum class FillOrigin { Bottom, Left, Top, Right };

class Image : public Graphic {
public:
    // 0..1 share of the image that is drawn when a fill method is set.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method, FillOrigin origin = FillOrigin::Bottom) {
        _fillMethod = method;
        _fillOrigin = origin;
    }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    // Name of the sprite drawn inside the rectangle; empty draws the plain colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

private:
    float _fillAmount = 1.f;
    FillMethod _fillMethod = FillMethod::None;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    std::string _sprite;
};

} // namespace Engine::UI
