#pragma once
// Signed distances from a glyph's anti-aliased coverage, so that one small
// bitmap per glyph draws sharp at every size (the UI shader turns the distance
// into a one-pixel edge). Internal to the drawing module.

#include <cstdint>
#include <vector>

namespace Engine::Render {

// Buffers reused from one glyph to the next: no allocation once they have grown.
struct DistanceScratch {
    std::vector<float> nearestX, nearestY, distance2;
};

// Turns `coverage` (w × h bytes, row after row, 255 fully inside the outline) into
// signed distances written to `out` (rows `outStride` bytes apart): 128 on the
// outline, 128 ± 127 · distance / `spread` inside (+) and outside (−), clamped to
// 0..255. Distances are in pixels of the coverage, right to about a tenth of a
// pixel: partly covered pixels place the outline from their coverage and the
// local gradient; a full pixel beside an empty one puts it halfway between them.
void CoverageToDistance(const std::uint8_t* coverage, int w, int h, float spread, std::uint8_t* out,
                        int outStride, DistanceScratch& scratch);

} // namespace Engine::Render
