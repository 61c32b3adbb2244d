/*
 * Renders the icon one pixel at a time from signed distance functions, with no image file or
 * drawing library. DrawIcon paints the shapes back to front through Over, which turns a distance
 * into coverage and blends it on. Colours stay premultiplied while layers pile up and are divided
 * by alpha only when the bytes are written.
 */
#include "Icon.h"

#include <algorithm>
#include <cmath>

namespace HallPass {
namespace {

struct Rgba {
    float r, g, b, a;
};

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Signed distances in icon units (the icon spans 0..1), negative inside.
float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Distance to the segment from a to b, less r: t is the nearest point's place along it, clamped so
// the ends are round. The two ends must differ, or the division is 0 by 0.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t) - r;
}

// qx and qy are measured from the centre of the corner's circle. With half 0.47 and radius 0.12,
// the point (0.5, 0.97) gives qx -0.35 and qy 0.12, so the distance is 0: on the edge.
float RoundedSquare(float x, float y, float half, float radius) {
    const float qx = std::fabs(x - 0.5f) - half + radius, qy = std::fabs(y - 0.5f) - half + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

// The smallest of the distances is the union of the parts.
float Hand(float x, float y) {
    float d = Circle(x, y, 0.44f, 0.60f, 0.17f);                        // palm
    d = std::min(d, Capsule(x, y, 0.32f, 0.50f, 0.29f, 0.27f, 0.052f)); // index
    d = std::min(d, Capsule(x, y, 0.42f, 0.46f, 0.42f, 0.21f, 0.055f)); // middle
    d = std::min(d, Capsule(x, y, 0.52f, 0.48f, 0.55f, 0.25f, 0.052f)); // ring
    d = std::min(d, Capsule(x, y, 0.60f, 0.55f, 0.66f, 0.37f, 0.045f)); // little
    d = std::min(d, Capsule(x, y, 0.30f, 0.66f, 0.18f, 0.52f, 0.055f)); // thumb
    d = std::min(d, Capsule(x, y, 0.47f, 0.74f, 0.52f, 0.90f, 0.12f));  // wrist
    return d;
}

// Paints `color` over `dst` where the distance is inside, with a one-pixel soft edge.
void Over(Rgba& dst, const Rgba& color, float distance, float pixel) {
    // Half a pixel inside gives full cover, the edge itself half, and half a pixel outside none.
    const float cover = Clamp01(0.5f - distance / pixel) * color.a;
    dst.r = color.r * cover + dst.r * (1.f - cover);
    dst.g = color.g * cover + dst.g * (1.f - cover);
    dst.b = color.b * cover + dst.b * (1.f - cover);
    dst.a = cover + dst.a * (1.f - cover);
}

} // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
    // Smaller sizes, zero and negative ones too, are drawn at 8, so the result is then 8 × 8 × 4 =
    // 256 bytes.
    size = std::max(size, 8);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    const float pixel = 1.f / static_cast<float>(size);
    const Rgba purple{0.357f, 0.294f, 0.859f, 1.f}, deep{0.18f, 0.14f, 0.50f, 1.f};
    const Rgba yellow{1.f, 0.824f, 0.247f, 1.f}, outline{0.16f, 0.10f, 0.36f, 1.f};
    const Rgba gold{1.f, 0.66f, 0.12f, 1.f}, shine{1.f, 0.95f, 0.70f, 1.f};
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * pixel,
                        y = (static_cast<float>(j) + 0.5f) * pixel;
            Rgba c{0.f, 0.f, 0.f, 0.f};
            Over(c, deep, RoundedSquare(x, y, 0.47f, 0.12f), pixel);
            // Since y grows downward, taking 0.015 off it moves the purple square down: the dark
            // rim is 0.04 wide at the top and 0.01 at the bottom.
            Over(c, purple, RoundedSquare(x, y - 0.015f, 0.445f, 0.10f), pixel);
            Over(c, outline, Circle(x, y, 0.72f, 0.30f, 0.155f), pixel); // coin
            Over(c, gold, Circle(x, y, 0.72f, 0.30f, 0.125f), pixel);
            Over(c, shine, Circle(x, y, 0.68f, 0.26f, 0.035f), pixel);
            // Taking 0.025 off the distance grows the hand by that much, which leaves an outline
            // once the yellow is painted over it.
            Over(c, outline, Hand(x, y) - 0.025f, pixel); // the hand
            Over(c, yellow, Hand(x, y), pixel);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(j) * size + i) * 4];
            // A pixel no shape touched has alpha 0; dividing by 1 instead keeps it at zero.
            const float a = c.a > 0.f ? c.a : 1.f; // un-premultiply
            p[0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r / a) * 255.f));
            p[1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g / a) * 255.f));
            p[2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b / a) * 255.f));
            p[3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255.f));
        }
    }
    return pixels;
}

} // namespace HallPass
