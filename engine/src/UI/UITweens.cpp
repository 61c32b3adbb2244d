#include <Engine/UI/UITweens.h>

namespace Engine::Tweens {

Tween Fade(UI::Graphic& graphic, float alpha, float duration) {
    UI::Graphic* g = &graphic;
    return To([g] { return TweenValue::Of(g->Alpha()); }, [g](const TweenValue& v) { g->SetAlpha(v.AsFloat()); },
              TweenValue::Of(alpha), duration)
        .SetTarget(&graphic);
}

Tween ColorTo(UI::Graphic& graphic, Color color, float duration) {
    UI::Graphic* g = &graphic;
    return To([g] { return TweenValue::Of(g->GetColor()); }, [g](const TweenValue& v) { g->SetColor(v.AsColor()); },
              TweenValue::Of(color), duration)
        .SetTarget(&graphic);
}

Tween FillAmount(UI::Image& image, float amount, float duration) {
    UI::Image* i = &image;
    return To([i] { return TweenValue::Of(i->FillAmount()); },
              [i](const TweenValue& v) { i->SetFillAmount(v.AsFloat()); }, TweenValue::Of(amount), duration)
        .SetTarget(&image);
}

} // namespace Engine::Tweens
