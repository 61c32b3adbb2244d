/*
 * Builds tweens for UI properties, each from a getter, a setter, an end value and a duration
 * handed to To, with the animated object set as the target. The lambdas hold plain pointers, so
 * the object must outlive their last call. Values go through the ordinary setters, so the
 * rectangle tweens trigger the same syncing and layout marks as direct changes.
 */
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UITweens.h>

namespace Engine::Tweens {

Tween Fade(UI::Graphic& graphic, float alpha, float duration) {
    UI::Graphic* g = &graphic;
    return To([g] { return TweenValue::Of(g->Alpha()); },
              [g](const TweenValue& v) { g->SetAlpha(v.AsFloat()); }, TweenValue::Of(alpha), duration)
        .SetTarget(&graphic);
}

Tween ColorTo(UI::Graphic& graphic, Color color, float duration) {
    UI::Graphic* g = &graphic;
    return To([g] { return TweenValue::Of(g->GetColor()); },
              [g](const TweenValue& v) { g->SetColor(v.AsColor()); }, TweenValue::Of(color), duration)
        .SetTarget(&graphic);
}

Tween FillAmount(UI::Image& image, float amount, float duration) {
    UI::Image* i = &image;
    return To([i] { return TweenValue::Of(i->FillAmount()); },
              [i](const TweenValue& v) { i->SetFillAmount(v.AsFloat()); }, TweenValue::Of(amount), duration)
        .SetTarget(&image);
}

// One value fades a whole subtree, because CollectDraws multiplies the group's alpha into what
// lies below, except under groups that ignore their parents.
Tween Fade(UI::CanvasGroup& group, float alpha, float duration) {
    UI::CanvasGroup* g = &group;
    return To([g] { return TweenValue::Of(g->GetAlpha()); },
              [g](const TweenValue& v) { g->SetAlpha(v.AsFloat()); }, TweenValue::Of(alpha), duration)
        .SetTarget(&group);
}

Tween AnchorPos(UI::RectTransform& rect, Vector2 anchoredPosition, float duration) {
    UI::RectTransform* r = &rect;
    // AnchoredPosition and its setter both sync first, so the motion stays relative to the anchors
    // even if the parent is resized meanwhile.
    return To([r] { return TweenValue::Of(r->AnchoredPosition()); },
              [r](const TweenValue& v) { r->SetAnchoredPosition(v.AsVector2()); },
              TweenValue::Of(anchoredPosition), duration)
        .SetTarget(&rect);
}

Tween AnchorPosX(UI::RectTransform& rect, float x, float duration) {
    UI::RectTransform* r = &rect;
    return To([r] { return TweenValue::Of(r->AnchoredPosition().x); },
              [r](const TweenValue& v) {
                  // The other axis is read afresh at each step, so a tween of y can run at the
                  // same time without being overwritten.
                  r->SetAnchoredPosition({v.AsFloat(), r->AnchoredPosition().y});
              },
              TweenValue::Of(x), duration)
        .SetTarget(&rect);
}

Tween AnchorPosY(UI::RectTransform& rect, float y, float duration) {
    UI::RectTransform* r = &rect;
    return To([r] { return TweenValue::Of(r->AnchoredPosition().y); },
              [r](const TweenValue& v) {
                  r->SetAnchoredPosition({r->AnchoredPosition().x, v.AsFloat()});
              },
              TweenValue::Of(y), duration)
        .SetTarget(&rect);
}

Tween SizeDelta(UI::RectTransform& rect, Vector2 sizeDelta, float duration) {
    UI::RectTransform* r = &rect;
    // Each step that changes the size marks the subtree and the parent's groups, so siblings in a
    // layout group move along while this runs.
    return To([r] { return TweenValue::Of(r->SizeDelta()); },
              [r](const TweenValue& v) { r->SetSizeDelta(v.AsVector2()); }, TweenValue::Of(sizeDelta),
              duration)
        .SetTarget(&rect);
}

Tween SizeDeltaY(UI::RectTransform& rect, float y, float duration) {
    UI::RectTransform* r = &rect;
    return To([r] { return TweenValue::Of(r->SizeDelta().y); },
              [r](const TweenValue& v) {
                  // The width is read at each step, so changes made to it during the tween
                  // survive.
                  r->SetSizeDelta({r->SizeDelta().x, v.AsFloat()});
              },
              TweenValue::Of(y), duration)
        .SetTarget(&rect);
}

} // namespace Engine::Tweens
