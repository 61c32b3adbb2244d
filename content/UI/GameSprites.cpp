#include "UI/GameSprites.h"

#include <Engine/Render/Sprites.h>

#include <algorithm>
#include <cmath>

namespace Content::UI {
namespace {

// White with an anti-aliased alpha edge; `coverage(x, y)` is the signed distance
// inside the shape in pixels.
template <class F>
Engine::Render::SpritePixels Draw(int width, int height, F inside) {
    Engine::Render::SpritePixels p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = inside(x + 0.5f, y + 0.5f);
            const float a = std::clamp(d + 0.5f, 0.f, 1.f);
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
            p.rgba[i + 3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
        }
    }
    return p;
}

} // namespace

void RegisterGameSprites() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    constexpr int size = 128;
    const float c = size / 2.f, r = size / 2.f - 1.f;
    Engine::Render::Sprites::Register(DiscSprite, Draw(size, size, [&](float x, float y) {
        return r - std::hypot(x - c, y - c);
    }));
    Engine::Render::Sprites::Register(RingSprite, Draw(size, size, [&](float x, float y) {
        const float d = std::hypot(x - c, y - c);
        return std::min(r - d, d - r * 0.72f);
    }));
    Engine::Render::Sprites::Register(PanelSprite, Draw(size, size, [&](float x, float y) {
        // A rounded square: distance to a square inset by the corner radius.
        const float corner = 28.f, half = c - 1.f - corner;
        const float dx = std::max(std::fabs(x - c) - half, 0.f), dy = std::max(std::fabs(y - c) - half, 0.f);
        return corner - std::hypot(dx, dy);
    }));
}

} // namespace Content::UI
