#pragma once
// Tweens of UI values.

#include <Engine/Tween/Tween.h>
#include <Engine/UI/Graphic.h>
#include <Engine/UI/Image.h>

namespace Engine::Tweens {

// Alpha of a graphic's colour to `alpha`; red, green and blue stay.
Tween Fade(UI::Graphic& graphic, float alpha, float duration);
Tween ColorTo(UI::Graphic& graphic, Color color, float duration);
Tween FillAmount(UI::Image& image, float amount, float duration);

} // namespace Engine::Tweens
