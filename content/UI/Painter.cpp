/*
 * Turns shapes into pixels in three steps. A distance function says how far a point lies inside a
 * shape, Canvas::Draw makes that a coverage and hands it to Over, and Over blends the colour into
 * a premultiplied float buffer. Pixels then converts the buffer to 8-bit straight alpha. Each draw
 * lands on top of the earlier ones, so pictures are painted back to front.
 */
#include "UI/Painter.h"

#include <algorithm>
#include <cmath>

namespace Content::UI::Paint {

float Circle(Vector2 p, Vector2 centre, float radius) {
    return radius - glm::length(p - centre);
}

float Ellipse(Vector2 p, Vector2 centre, Vector2 radii) {
    // Scaled-circle distance: exact on the axes, close enough for soft shapes.
    const Vector2 q = (p - centre) / radii;
    return (1.f - glm::length(q)) * std::min(radii.x, radii.y);
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float corner) {
    // `half` includes the corner, so q is measured from a box shrunk by it. With half 20 and
    // corner 5, a point 18 right of centre has q.x = 3, giving 3 - 5 = -2 outside, or 2 inside.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(corner);
    const float outside = glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - corner;
    return -outside;
}

static float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t gives strokes round ends; a zero-length segment counts as the point a.
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float width) {
    return width * 0.5f - SegmentDistance(p, a, b);
}

float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float width) {
    const Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x) * Engine::Math::Rad2Deg;
    // Bring the angle into [from, from + 360).
    while (angle < from)
        angle += 360.f;
    while (angle >= from + 360.f)
        angle -= 360.f;
    float distance;
    // For an arc from 90 to 270, atan2's -135 has become 225 and counts as on the arc.
    if (angle <= to) {
        distance = std::fabs(glm::length(d) - radius);
    } else {
        auto end = [&](float deg) {
            const float r = deg * Engine::Math::Deg2Rad;
            return centre + Vector2(std::cos(r), std::sin(r)) * radius;
        };
        // Past the sweep the nearer end point decides, which rounds the ends.
        distance = std::min(glm::length(p - end(from)), glm::length(p - end(to)));
    }
    return width * 0.5f - distance;
}

float Polygon(Vector2 p, const std::vector<Vector2>& points) {
    float best = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, closing the outline. An empty list skips the loop
    // and reads as far outside.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        best = std::min(best, SegmentDistance(p, a, b));
        // Horizontal edges fail the first test, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? best : -best;
}

std::vector<Vector2> StarPoints(Vector2 centre, int points, float outer, float inner, float rotation) {
    std::vector<Vector2> out;
    // Even steps are tips, odd ones notches: 5 points give 10 corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a =
            (rotation + 180.f * static_cast<float>(i) / static_cast<float>(points)) * Engine::Math::Deg2Rad;
        out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return out;
}

Canvas::Canvas(int width, int height)
    : _w(width), _h(height), _rgba(static_cast<std::size_t>(width * height) * 4, 0.f) {}

// x and y are not checked and must lie on the canvas. Alpha 0.5 over 0.5 gives 0.75.
void Canvas::Over(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    float* px = &_rgba[(static_cast<std::size_t>(y) * _w + x) * 4];
    px[0] = c.r * a + px[0] * (1.f - a);
    px[1] = c.g * a + px[1] * (1.f - a);
    px[2] = c.b * a + px[2] * (1.f - a);
    px[3] = a + px[3] * (1.f - a);
}

Engine::Render::SpritePixels Canvas::Pixels() const {
    Engine::Render::SpritePixels out;
    out.width = _w;
    out.height = _h;
    out.rgba.resize(_rgba.size());
    for (std::size_t i = 0; i < _rgba.size(); i += 4) {
        const float a = _rgba[i + 3];
        auto channel = [&](float premultiplied) {
            // Undoes the premultiplying; an empty pixel becomes black instead of dividing by zero.
            const float straight = a > 0.f ? premultiplied / a : 0.f;
            return static_cast<std::uint8_t>(std::clamp(straight, 0.f, 1.f) * 255.f + 0.5f);
        };
        out.rgba[i] = channel(_rgba[i]);
        out.rgba[i + 1] = channel(_rgba[i + 1]);
        out.rgba[i + 2] = channel(_rgba[i + 2]);
        out.rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
    }
    return out;
}

} // namespace Content::UI::Paint
