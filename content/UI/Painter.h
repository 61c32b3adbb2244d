#pragma once
// A small painter for the game's own pictures (coins, emoji, sparkles): shapes
// given by signed distances (pixels, positive inside) filled with a colour or
// a colour function, composited front over back with an anti-aliased edge.
// Coordinates are pixels from the top-left corner, y down, as image rows run.

#include <Engine/Core/Math.h>
#include <Engine/Render/Sprites.h>
#include <vector>

namespace Content::UI::Paint {

using Engine::Color;
using Engine::Vector2;

// Signed distances; each is positive inside the shape.
float Circle(Vector2 p, Vector2 centre, float radius);
float Ellipse(Vector2 p, Vector2 centre, Vector2 radii);
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float corner);
// A stroke along the segment a–b, `width` across.
float Segment(Vector2 p, Vector2 a, Vector2 b, float width);
// A stroke along the circle arc from angle `from` to `to` (degrees, 0 along +x, y down so angles turn
// clockwise).
float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float width);
// Any simple polygon (even-odd inside test).
float Polygon(Vector2 p, const std::vector<Vector2>& points);
// A star with `points` tips: outer and inner radius, first tip at `rotation` degrees.
std::vector<Vector2> StarPoints(Vector2 centre, int points, float outer, float inner, float rotation = -90.f);

inline float Union(float a, float b) {
    return a > b ? a : b;
}
inline float Intersect(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float b) {
    return a < -b ? a : -b;
}

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return _w; }
    int Height() const { return _h; }
    // Fills where `shape(p)` > 0 with `color(p)` (alpha multiplies the coverage).
    template <class Shape, class Fill> void Draw(Shape shape, Fill color) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float d = shape(p);
                if (d <= -0.5f)
                    continue;
                const float coverage = d >= 0.5f ? 1.f : d + 0.5f;
                Over(x, y, color(p), coverage);
            }
    }
    template <class Shape> void Draw(Shape shape, Color color) {
        Draw(shape, [color](Vector2) { return color; });
    }
    Engine::Render::SpritePixels Pixels() const;

private:
    void Over(int x, int y, Color c, float coverage);
    int _w, _h;
    std::vector<float> _rgba; // premultiplied
};

// A vertical blend from `top` to `bottom` over [y0, y1].
inline auto VerticalGradient(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p) {
        const float t = Engine::Math::Clamp((p.y - y0) / (y1 - y0), 0.f, 1.f);
        return Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t);
    };
}

} // namespace Content::UI::Paint
