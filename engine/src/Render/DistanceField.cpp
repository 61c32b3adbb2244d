// Distance field of a glyph: outline points seeded from the coverage, then the
// nearest of them carried to every pixel by two raster sweeps over the eight
// neighbours (a pass down and a pass up), as in the classic sequential
// Euclidean distance transform. Pixel centres sit at whole coordinates.

#include "DistanceField.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Render {
namespace {

constexpr float None = 1e9f; // no outline point known yet

// Distance from a pixel's centre to a straight edge crossing it, positive when the
// centre lies outside, given the pixel's covered area `a` (0..1) and the edge's
// unit normal (gx, gy). The area grows linearly while the edge crosses the middle
// of the square, and quadratically while it cuts off a corner.
float EdgeOffset(float gx, float gy, float a) {
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    if (gx < gy)
        std::swap(gx, gy);
    if (gy < 1e-4f)
        return 0.5f - a;
    const float corner = 0.5f * gy / gx; // area cut off when the edge passes the second corner
    if (a < corner)
        return 0.5f * (gx + gy) - std::sqrt(2.f * gx * gy * a);
    if (a < 1.f - corner)
        return (0.5f - a) * gx;
    return -0.5f * (gx + gy) + std::sqrt(2.f * gx * gy * (1.f - a));
}

} // namespace

void CoverageToDistance(const std::uint8_t* coverage, int w, int h, float spread, std::uint8_t* out,
                        int outStride, DistanceScratch& scratch) {
    if (w <= 0 || h <= 0)
        return;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<float>& nx = scratch.nearestX;
    std::vector<float>& ny = scratch.nearestY;
    std::vector<float>& d2 = scratch.distance2;
    nx.assign(n, None);
    ny.assign(n, None);
    d2.assign(n, None);
    auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x; };
    auto a = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0.f;
        return static_cast<float>(coverage[at(x, y)]) * (1.f / 255.f);
    };
    auto offer = [&](int x, int y, float px, float py) {
        const std::size_t i = at(x, y);
        const float dx = px - static_cast<float>(x), dy = py - static_cast<float>(y);
        const float d = dx * dx + dy * dy;
        if (d < d2[i]) {
            d2[i] = d;
            nx[i] = px;
            ny[i] = py;
        }
    };

    // Seeds. A partly covered pixel holds the outline: its coverage says how far
    // from the centre, the coverage gradient (Sobel, towards the inside) in which direction.
    constexpr float Root2 = 1.41421356f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c = a(x, y);
            if (c <= 0.f || c >= 1.f)
                continue;
            const float gx = a(x + 1, y - 1) + Root2 * a(x + 1, y) + a(x + 1, y + 1) - a(x - 1, y - 1) -
                             Root2 * a(x - 1, y) - a(x - 1, y + 1);
            const float gy = a(x - 1, y + 1) + Root2 * a(x, y + 1) + a(x + 1, y + 1) - a(x - 1, y - 1) -
                             Root2 * a(x, y - 1) - a(x + 1, y - 1);
            const float length = std::sqrt(gx * gx + gy * gy);
            if (length < 1e-6f) {
                offer(x, y, static_cast<float>(x), static_cast<float>(y));
                continue;
            }
            const float ux = gx / length, uy = gy / length;
            const float d = EdgeOffset(ux, uy, c);
            offer(x, y, static_cast<float>(x) + d * ux, static_cast<float>(y) + d * uy);
        }
    // A hard step (a full pixel beside an empty one) has its outline on the shared border.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c = a(x, y);
            if (c > 0.f && c < 1.f)
                continue;
            if (x + 1 < w && (a(x + 1, y) >= 1.f || a(x + 1, y) <= 0.f) &&
                (c >= 1.f) != (a(x + 1, y) >= 1.f)) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y);
                offer(x, y, px, py);
                offer(x + 1, y, px, py);
            }
            if (y + 1 < h && (a(x, y + 1) >= 1.f || a(x, y + 1) <= 0.f) &&
                (c >= 1.f) != (a(x, y + 1) >= 1.f)) {
                const float px = static_cast<float>(x), py = static_cast<float>(y) + 0.5f;
                offer(x, y, px, py);
                offer(x, y + 1, px, py);
            }
        }

    // Sweeps: every pixel takes a neighbour's nearest outline point when it is nearer.
    auto take = [&](int x, int y, int fromX, int fromY) {
        if (fromX < 0 || fromY < 0 || fromX >= w || fromY >= h)
            return;
        const std::size_t j = at(fromX, fromY);
        if (nx[j] != None)
            offer(x, y, nx[j], ny[j]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            take(x, y, x - 1, y);
            take(x, y, x - 1, y - 1);
            take(x, y, x, y - 1);
            take(x, y, x + 1, y - 1);
        }
        for (int x = w - 1; x >= 0; --x)
            take(x, y, x + 1, y);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            take(x, y, x + 1, y);
            take(x, y, x + 1, y + 1);
            take(x, y, x, y + 1);
            take(x, y, x - 1, y + 1);
        }
        for (int x = 0; x < w; ++x)
            take(x, y, x - 1, y);
    }

    const float perPixel = 127.f / spread;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = at(x, y);
            const float distance = d2[i] >= None ? spread : std::sqrt(d2[i]);
            const float signedDistance = a(x, y) >= 0.5f ? distance : -distance;
            const float v = std::clamp(128.f + signedDistance * perPixel, 0.f, 255.f);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(outStride) + x] =
                static_cast<std::uint8_t>(std::lround(v));
        }
}

} // namespace Engine::Render
