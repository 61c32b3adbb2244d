#pragma once
// A system font whose glyphs are made on first use as signed-distance bitmaps
// (stb_truetype's coverage at 64 pixels, turned into distances) and packed into
// a growing atlas, and text laid out with it in a rectangle. The distances let
// the UI shader draw every size with a one-pixel edge, so large labels stay
// crisp. Any code point the font has is drawn (DejaVu Sans covers Latin, Greek
// and Cyrillic); the others become '?'. Internal to the drawing module.

#include <Engine/Core/Math.h>
#include <Engine/UI/Text.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

struct DistanceScratch;

struct GlyphQuad {
    float x0, y0, x1, y1; // local units, y up
    float s0, t0, s1, t1; // atlas coordinates, t down
};

class Font {
public:
    // Atlas texels from the outline to where the distance saturates (0 or 255).
    static constexpr float DistanceSpread = 8.f;

    // Loads a TrueType file. On failure returns null and sets `error`.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    // The atlas: one byte a texel, rows from the top, 128 on a glyph's outline.
    const std::vector<std::uint8_t>& AtlasPixels() const; // waits for glyphs being made (Prepare)
    // What changed in the atlas since the last AtlasUploaded(): rows [firstRow, firstRow +
    // rowCount) gained glyphs, or the atlas grew (`resized`: its texture is made again, and
    // quads laid out before the growth need the old one).
    struct AtlasChange {
        int firstRow = 0, rowCount = 0;
        bool resized = false;
        bool Any() const { return resized || rowCount > 0; }
    };
    const AtlasChange& PendingChange() const { return _change; }
    void AtlasUploaded() { _change = {}; }

    // Width of one line of text at `fontSize`.
    float LineWidth(std::string_view text, float fontSize) const;
    float LineHeight(float fontSize) const;
    // Lays `text` out in `rect` (local units, lower-left origin) into `out` (cleared first).
    // Glyphs not yet in the atlas are made now; once every glyph of the text exists this
    // reuses its own buffers and allocates nothing. Main thread only.
    void Layout(std::string_view text, float fontSize, const Rect& rect, UI::TextAnchor alignment, bool wrap,
                float lineSpacing, std::vector<GlyphQuad>& out) const;
    // Makes the glyphs that laying `texts` out one after another would make, each in the
    // same place: their cells now, their distance fields on a few helper threads while the
    // caller goes on (the first layout, AtlasPixels or the next Prepare waits for them). The
    // atlas comes out byte for byte as without it. Main thread only.
    void Prepare(const std::vector<std::string_view>& texts) const;

private:
    Font() = default;
    struct Impl;
    struct Glyph;
    const Glyph& GlyphFor(int codePoint) const;
    struct Raster {
        int index;                     // in the font
        int w, h;                      // the cell, padding included
        int bitmapWidth, bitmapHeight; // the outline's coverage within it
        int x, y;                      // the cell's top-left texel in the atlas
    };
    const Glyph& PlaceGlyph(int codePoint, std::optional<Raster>& raster) const;
    void FinishPreparing() const;
    void Rasterize(const Raster& raster, std::vector<std::uint8_t>& coverage, DistanceScratch& scratch) const;
    // Base pixels the pen moves between `previous` and `codePoint` beyond the advance (the
    // font's kerning, negative for pairs such as "To"); 0 when either is a control character.
    float Kerning(int previous, int codePoint) const;
    bool Place(int w, int h, int& x, int& y) const;
    void Grow() const;

    std::unique_ptr<Impl> _impl;
    mutable int _atlasWidth = 0, _atlasHeight = 0;
    mutable std::vector<std::uint8_t> _atlas;
    mutable AtlasChange _change;
    struct Line {
        std::size_t begin, end;
        float width;
    };
    mutable std::vector<int> _codePoints;
    mutable std::vector<Line> _lines;
};

// Code points of a UTF-8 string into `out` (cleared first). A malformed or truncated
// sequence, an overlong form, a surrogate or a value past U+10FFFF becomes one '?'.
// Never reads past the string.
void DecodeCodePoints(std::string_view utf8, std::vector<int>& out);

} // namespace Engine::Render
