#pragma once
// SafeAreaUtil: the device's safe area and the banner advertisement's height,
// in screen pixels with the origin at the lower left.

#include <Engine/Core/Math.h>

namespace Game::UI {

class SafeAreaUtil {
public:
    static Engine::Rect SafeArea();
    // Screen height above the top of the safe area.
    static float TopAreaHeight();
    // Height below the safe area.
    static float BottomAreaHeight();
    // 50 density-independent pixels (50 pixels when the density is unusable).
    static float BannerHeight();
    static float BottomAreaHeightIncBanner() { return BottomAreaHeight() + BannerHeight(); }
    // Dots per inch, or 160 when the screen reports fewer than 25 or more than 1000.
    static float Dpi();
    // The safe area with the banner's strip taken off its bottom.
    static Engine::Rect SafeAreaIncludingBanner();

    static constexpr float FallbackDpi = 160.f;
    static constexpr float BannerDp = 50.f; // banner height in density-independent pixels

private:
    static bool Usable(float dpi) { return dpi >= 25.f && dpi <= 1000.f; }
    // The density an editor preview assumes: 326 for a 1125 × 2436 screen, else 160.
    static float EditorDpi();
};

} // namespace Game::UI
