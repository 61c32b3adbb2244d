/*
 * Derives margins and the banner strip from the screen's reported safe area and density, asking
 * the screen afresh on each call.
 */
#include "ui/SafeAreaUtil.h"

#include <Engine/Platform/Platform.h>

namespace Game::UI {

Engine::Rect SafeAreaUtil::SafeArea() {
    return Engine::Screen::SafeArea();
}

float SafeAreaUtil::TopAreaHeight() {
    const Engine::Rect s = SafeArea();
    return static_cast<float>(Engine::Screen::Height()) - s.YMax();
}

float SafeAreaUtil::BottomAreaHeight() {
    return SafeArea().y;
}

float SafeAreaUtil::BannerHeight() {
    const float dpi = Engine::Screen::Dpi();
    if (!Usable(dpi))
        return BannerDp;
    // At 320 dots per inch this gives 320 * 50 / 160 = 100 pixels.
    return dpi * BannerDp / FallbackDpi;
}

float SafeAreaUtil::Dpi() {
    const float dpi = Engine::Screen::Dpi();
    return Usable(dpi) ? dpi : FallbackDpi;
}

Engine::Rect SafeAreaUtil::SafeAreaIncludingBanner() {
    Engine::Rect s = SafeArea();
    const float banner = BannerHeight();
    // Raising the bottom and shortening the height by the same amount keeps the top edge in place.
    s.y += banner;
    s.height -= banner;
    return s;
}

float SafeAreaUtil::EditorDpi() {
    return Engine::Screen::Width() == 1125 && Engine::Screen::Height() == 2436 ? 326.f : 160.f;
}

} // namespace Game::UI
