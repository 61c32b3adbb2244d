#include "UI/GameSprites.h"

#include <Engine/Render/Sprites.h>
#include <algorithm>
#include <cmath>

namespace Content::UI {
namespace {

// White with an anti-aliased alpha edge; `coverage(x, y)` is the signed distance
// inside the shape in pixels.
template <class F> Engine::Render::SpritePixels Draw(int width, int height, F inside) {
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

constexpr int size = 128;
constexpr float c = size / 2.f, r = size / 2.f - 1.f;

} // namespace

void RegisterGameSprites() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Each painted the first time a screen draws it.
    Engine::Render::Sprites::RegisterGenerator(DiscSprite, [] {
        return Draw(size, size, [](float x, float y) { return r - std::hypot(x - c, y - c); });
    });
    Engine::Render::Sprites::RegisterGenerator(RingSprite, [] {
        return Draw(size, size, [](float x, float y) {
            const float d = std::hypot(x - c, y - c);
            return std::min(r - d, d - r * 0.72f);
        });
    });
    Engine::Render::Sprites::RegisterGenerator(PanelSprite, [] {
        return Draw(size, size, [](float x, float y) {
            // A rounded square: distance to a square inset by the corner
            // radius.
            const float corner = 28.f, half = c - 1.f - corner;
            const float dx = std::max(std::fabs(x - c) - half, 0.f),
                        dy = std::max(std::fabs(y - c) - half, 0.f);
            return corner - std::hypot(dx, dy);
        });
    });
    Engine::Render::Sprites::RegisterGenerator(PlaySprite, [] {
        Engine::Render::SpritePixels play =
            Draw(size, size, [](float x, float y) { return r - std::hypot(x - c, y - c); });
        // The triangle is cut out of the disc (transparent), pointing right.
        Engine::Render::SpritePixels triangle = Draw(size, size, [](float x, float y) {
            // Distance inside each edge of the triangle (c-18, c±26), (c+28, c), the least of the three.
            const float ax[3] = {c - 18.f, c - 18.f, c + 28.f}, ay[3] = {c - 26.f, c + 26.f, c};
            float inside = 1e9f;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3, k = (i + 2) % 3;
                const float ex = ax[j] - ax[i], ey = ay[j] - ay[i], len = std::hypot(ex, ey);
                float d = (ex * (y - ay[i]) - ey * (x - ax[i])) / len;
                if ((ex * (ay[k] - ay[i]) - ey * (ax[k] - ax[i])) < 0.f)
                    d = -d;
                inside = std::min(inside, d);
            }
            return inside;
        });
        for (std::size_t i = 3; i < play.rgba.size(); i += 4)
            play.rgba[i] = static_cast<std::uint8_t>(play.rgba[i] * (255 - triangle.rgba[i]) / 255);
        return play;
    });
    Engine::Render::Sprites::RegisterGenerator(LockSprite, [] {
        return Draw(size, size, [](float x, float y) {
            // A body (rounded rectangle) and a shackle (a ring's upper half)
            // above it.
            const float bx = std::max(std::fabs(x - c) - 34.f, 0.f),
                        by = std::max(std::fabs(y - c - 22.f) - 22.f, 0.f);
            const float body = 10.f - std::hypot(bx, by);
            const float d = std::hypot(x - c, y - c + 12.f);
            const float shackle = y < c + 4.f ? std::min(d - 20.f, 34.f - d) : -1e3f;
            return std::max(body, shackle);
        });
    });
    Engine::Render::Sprites::RegisterGenerator(CoinSprite, [] {
        return Draw(size, size, [](float x, float y) {
            const float d = std::hypot(x - c, y - c);
            // A disc with a thin groove inside its rim.
            return std::min(r - d, std::max(d - r * 0.78f, r * 0.7f - d));
        });
    });
}

} // namespace Content::UI
