/*
 * Fits a window into a display's usable area, cuts a centred 9:16 portrait area out of a window,
 * and derives a density from a drawable's shorter side. The functions are plain arithmetic with no
 * shared state, and sizes of zero or less are caught before they can do harm.
 */
#include <Engine/Platform/Window/WindowFit.h>
#include <algorithm>

namespace Engine {

Rect2i FitWindow(const WindowFitInput& in) {
    const int w = std::max(in.requestedWidth, 1);
    const int h = std::max(in.requestedHeight, 1);
    if (in.usable.width <= 0 || in.usable.height <= 0)
        return {0, 0, w, h};
    const int roomW = std::max(in.usable.width - 2 * in.marginPoints, 1);
    const int roomH = std::max(in.usable.height - in.titleBarPoints - 2 * in.marginPoints, 1);
    // The largest scale of the asked-for size that fits, kept at or under 1 unless growing.
    double scale = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
    if (!in.growToFit)
        scale = std::min(scale, 1.0);
    Rect2i r;
    r.width = std::max(static_cast<int>(w * scale), 1);
    r.height = std::max(static_cast<int>(static_cast<long long>(r.width) * h / w), 1);
    // Asking for 10 × 1000 with 50 rows of room gives width 1 and height 100; the height is then
    // cut to 50 and the width stays at its minimum of 1.
    if (r.height > roomH) { // rounding: take the height as the measure instead
        r.height = roomH;
        r.width = std::max(static_cast<int>(static_cast<long long>(r.height) * w / h), 1);
    }
    r.x = in.usable.x + (in.usable.width - r.width) / 2;
    r.y = in.usable.y + in.titleBarPoints + (in.usable.height - in.titleBarPoints - r.height) / 2;
    return r;
}

Rect2i GameArea(int width, int height) {
    if (width <= 0 || height <= 0)
        return {0, 0, std::max(width, 0), std::max(height, 0)};
    // For 1920 × 1080 this is 607, leaving the area at x 656.
    const int portraitWidth = static_cast<int>(static_cast<long long>(height) * 9 / 16);
    if (width <= portraitWidth)
        return {0, 0, width, height};
    return {(width - portraitWidth) / 2, 0, portraitWidth, height};
}

float PhoneDensityFor(int drawableWidth, int drawableHeight) {
    const int shorter = std::min(drawableWidth, drawableHeight);
    return shorter > 0 ? static_cast<float>(shorter) / PhoneScreenWidthInches : 0.f;
}

} // namespace Engine
