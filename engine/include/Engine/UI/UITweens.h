#pragma once
// Tweens of UI values.

#include <Engine/Tween/Tween.h>
#include <Engine/UI/Graphic.h>
#include <Engine/UI/Image.h>

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
} // namespace Engine::UI

namespace Engine::Tweens {

// Alpha of a graphic's colour to `alpha`; red, green and blue stay.
Tween Fade(UI::Graphic& graphic, float alpha, float duration);
Tween ColorTo(UI::Graphic& graphic, Color color, float duration);
Tween FillAmount(UI::Image& image, float amount, float duration);
// Alpha of a canvas group.
Tween Fade(UI::CanvasGroup& group, float alpha, float duration);
// Anchored position of a rectangle (both axes, or one).
Tween AnchorPos(UI::RectTransform& rect, Vector2 anchoredPosition, float duration);
Tween AnchorPosX(UI::RectTransform& rect, float x, float duration);
Tween AnchorPosY(UI::RectTransform& rect, float y, float duration);
// Size delta of a rectangle (its size where the anchors meet); one axis, or both.
Tween SizeDelta(UI::RectTransform& rect, Vector2 sizeDelta, float duration);
Tween SizeDeltaY(UI::RectTransform& rect, float y, float duration);

} // namespace Engine::Tweens
