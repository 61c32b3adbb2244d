#pragma once
// A system font rasterised once into an atlas (Latin-1 32..255, and the
// typographic dashes, quotes and ellipsis of U+2010..U+2027) with
// stb_truetype, and text laid out with it in a rectangle. Internal to the
// drawing module.

#include <Engine/Core/Math.h>
#include <Engine/UI/Text.h>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

struct GlyphQuad {
    float x0, y0, x1, y1; // local units, y up
    float s0, t0, s1, t1; // atlas coordinates, t down
};

class Font {
public:
    // Loads a TrueType file. On failure returns null and sets `error`.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    int AtlasSize() const { return _atlasSize; }
    // Atlas coverage, one byte a pixel, rows from the top; empty once released.
    const std::vector<std::uint8_t>& AtlasCoverage() const { return _coverage; }
    // Frees the coverage once it is on the GPU: the atlas needs no copy in memory.
    void ReleaseAtlasCoverage() { std::vector<std::uint8_t>().swap(_coverage); }

    // Width of one line of text at `fontSize`.
    float LineWidth(std::string_view text, float fontSize) const;
    float LineHeight(float fontSize) const;
    // Lays `text` out in `rect` (local units, lower-left origin) into `out` (cleared first).
    // Reuses its own buffers: no allocation once they have grown. Main thread only.
    void Layout(std::string_view text, float fontSize, const Rect& rect, UI::TextAnchor alignment, bool wrap,
                float lineSpacing, std::vector<GlyphQuad>& out) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _atlasSize = 0;
    std::vector<std::uint8_t> _coverage;
    struct Line {
        std::size_t begin, end;
        float width;
    };
    mutable std::vector<int> _codePoints;
    mutable std::vector<Line> _lines;
};

// Code points of a UTF-8 string into `out`; those the atlas lacks become '?'.
void DecodeCodePoints(std::string_view utf8, std::vector<int>& out);

} // namespace Engine::Render
